#pragma once
// Backups of the parameter sets a module held before each write, kept in the
// program folder as backups/<module ID>/<sequence>-<UTC time>.svt (parameter
// files the editor can open), and the two settings that switch the safety of writes:
// [Server] VERIFYWRITE (read the set back after a write) and BACKUP (keep the
// module's set before a write), both 1 unless set to 0.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

bool VerifyWritesOn();
bool BackupsOn();

// <program folder>backups/<module ID as 8 hex digits>/
std::string BackupFolder(uint32_t moduleId);
// The module's backups, oldest first (full paths), in the order they were
// kept whatever the PC's clock said: by the sequence number that starts each
// name (one count for all modules), older names without one first.
std::vector<std::string> ListBackups(uint32_t moduleId);
// The IDs one module may have been filed under: id itself and, for a module
// with a type, the same serial number without it (its ID before its first
// programming gave it the customer's type).
std::vector<uint32_t> SameModuleIds(uint32_t id);
// The connected module's backups: those under the ID it answered and those
// under the ID it was programmed with (a module without a type gets the
// customer's), merged in the order they were kept.
std::vector<std::string> ListConnectedModuleBackups();
// The ID whose folder holds a backup file (its folder's name), when it lies
// in a module's backup folder.
std::optional<uint32_t> BackupOwner(const std::string& path);

// Keeps image (88 bytes) as the module's newest backup, unless the newest
// already holds it. Returns the backup's path (the existing newest when
// equal); empty when it could not be written, with the cause in why.
std::string KeepBackup(uint32_t moduleId, const uint8_t* image, std::string& why);

// The 88-byte image of a backup or any parameter file; false with why when
// it cannot be loaded. svtRecord and SvtOrigin are left as they were.
bool LoadImageFile(const std::string& path, uint8_t* image, std::string& why);
