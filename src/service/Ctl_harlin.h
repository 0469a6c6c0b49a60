#pragma once
// TVHApi: the program's one service object. It holds the settings read at
// start, the connected module's identity, the catalogue and the outcome of the
// last operation, and offers the module operations and the web actions.
// Operations never show messages and never let exceptions out: they leave
// errorCode (0 = success) and errorText for the caller.
//
// The operations are kept in several files by concern:
//   TVHApiModule.cpp   - connect, parameter set and memory on the module
//   TVHApiEnvelope.cpp - the request envelope shared by the web actions
//   TVHApi*.cpp        - one file per group of web actions
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class CXMLFile;

// One car model of the catalogue. Texts are the reply's bytes (UTF-8).
struct T_CarModels {
    std::string id;      // second half of the model code
    std::string name;    // car name
    std::string model;   // model text (variant, years)
    std::string bustype; // CAN bus type as decimal text: "1", "0" or empty
};

// The read-back of a programming's write: the module's set before the write
// (nullptr when it is not known) and, after a set the module did not keep,
// what it holds now.
struct SetCheck {
    const uint8_t* previous = nullptr;
    std::string held;
    // Called once the set to be written is final, before the first byte of
    // the write goes out: false stops the write (errorCode and errorText
    // set by it). The journal commits the write's row here.
    std::function<bool()> beforeWrite;
    // A report that went ("accomplish", "done").
    std::function<void(const char*)> delivered;
    // A report about to go (mayHaveGone true, before its request is sent),
    // and one that failed, with whether its request went out whole and its
    // answer was lost (true) or it never reached the service (false).
    std::function<void(const char*, bool mayHaveGone)> going;
    // The module verifiably holds the set written (read back, or
    // acknowledged when the read-back is off).
    bool verified = false;
    // How far the two completion reports got once the module held the set.
    enum class Reports { NotReached, AccomplishFailed, DoneFailed, Sent };
    Reports reports = Reports::NotReached;
};

// One manufacturer with its models.
struct T_CarGroups {
    std::string id;   // first half of the model code
    std::string name; // manufacturer
    std::vector<T_CarModels> models; // at most kMaxModels; modelCount() of them are valid

    int modelCount() const { return static_cast<int>(models.size()); }
    static constexpr int kMaxModels = 200;
};

class TVHApi {
public:
    TVHApi() = default;

    // Finds the module on the serial ports and identifies it; always 0. Sets
    // connected, moduleId, portName, firmwareVersion, moduleBusType,
    // challenge, startPage, keyText, ivText, errorCode and errorText.
    virtual int Connect();
    virtual ~TVHApi() = default;

    // Module operations (TVHApiModule.cpp). Connect must have succeeded; each
    // leaves errorCode 0 or the link's error code and text.
    // Reads the module's parameter set into svtRecord.
    void ReadSVT();
    // Writes svtRecord into the module (converting it to the divide form
    // first for firmware below 0x0109).
    // svtRecord as the module's firmware takes it (older firmware: the
    // divide form); WriteSVT does it too, a journal first to record the set.
    void PrepareSvtForWrite();
    void WriteSVT();
    // The module's parameter set as its 88 bytes stand, without touching
    // svtRecord: one ReadSVT exchange. False (errorCode set) when it failed.
    bool ReadModuleImage(uint8_t* image);
    // 0 success, -1 time-out, -2 negative reply or wrong length, -3 checksum
    // failure; dest receives the count bytes only on success.
    int ReadMemory(uint8_t* dest, uint16_t address, uint8_t count);
    // Always 0; count at most 251.
    int WriteMemory(const uint8_t* src, uint16_t address, int count);

    // ---- Web actions (TVHApiEnvelope.cpp, TVHApiSearch.cpp, TVHApiCan.cpp,
    // TVHApiSvt.cpp). Each runs one exchange with the service at apiAddress
    // and leaves errorCode (0 = success) and errorText; the return values of
    // the int operations are errorCode.
    // Address of the model's instruction page into instructionLink; needs a
    // connected module. modelCode is group id + "-" + model id.
    virtual int GetInstruction(const std::string& modelCode);
    // The whole catalogue (empty keyword) into carGroups and groupCount.
    virtual int Search(const std::string& keyword);
    // Evaluates a search reply; a reply without a catalogue keeps the old one.
    void ParseSearchReply(const std::string& body);
    // The same on a parsed reply; problem says why the reply is no XML (empty when it is).
    void EvaluateSearchReply(CXMLFile& doc, const std::string& problem);
    // The standard security key of a request.
    std::string MakeSecurityKey(const std::string& action, const std::string& host,
                                const std::string& address, const std::string& stamp) const;
    // Downloads the model's CAN data into svtRecord and returns its text ("0"
    // without a module, empty when nothing was deciphered). With program set
    // the parameter set is written into the module and, with VERIFYWRITE on,
    // read back: only a set the module kept is reported to the service (a
    // set it did not keep: errorCode 1013, check->held says what it holds).
    std::string GetCan(const std::string& manufacturer, const std::string& carName,
                       const std::string& modelText, const std::string& modelCode, bool program,
                       SetCheck* check = nullptr);
    void Accomplish();
    void Done(const std::string& manufacturer, const std::string& carName, const std::string& modelText);
    // The same reports for a programming done earlier: the accomplish key its
    // download handed out; the module ID and the parameter set's web text it
    // wrote. The time stamp and the keys are made now, as for any request.
    void SendAccomplish(const std::string& key);
    void SendDone(uint32_t module, const std::string& manufacturer, const std::string& carName,
                  const std::string& modelText, const std::string& svtText);
    // svtRecord in its web text form, and back (false: not taken, svtRecord unchanged).
    std::string SvtToText();
    bool TextToSvt(const std::string& text);
    void GetSvt(const std::string& manufacturer, const std::string& carName, const std::string& modelText);
    void SetSvt(const std::string& manufacturer, const std::string& carName, const std::string& modelText);
    // The published program version into resultText.
    void GetVersionRecord();
    // ---- end of web actions

    // Fields, in the order the windows know them.
    uint32_t moduleId = 0;
    // The ID the module itself answered at the last connect (moduleId may
    // be given the customer's type for a module without one).
    uint32_t identifiedModuleId = 0;
    std::string apiAddress;
    std::string homePageAddress;
    std::string errorText;
    std::string accomplishKey;
    std::string instructionLink;
    std::string startPage;
    int32_t errorCode = 0;
    std::string portName;
    bool connected = false;
    std::string keyText;
    std::string identityText;
    std::string ivText;
    std::string svtFolder;
    std::string language;
    int32_t moduleBusType = 0;
    int32_t firmwareVersion = 0;
    int32_t groupCount = 0;
    std::vector<T_CarGroups> carGroups;
    // What the last catalogue lacked or lost (entries without a name or a
    // model list, models past the 200 of a manufacturer); searchIncomplete
    // when entries lack what they should hold.
    std::vector<std::string> searchWarnings;
    bool searchIncomplete = false;
    bool usePost = true;
    bool simulate = false;
    bool useForm = true;
    int32_t engineeringCode = 0;
    uint32_t challenge = 0;
    bool instructionShown = false;
    std::string resultText;
    bool dataLinkDriver = false;
    bool localLogo = false;
    bool rpmlTol = false;
    int16_t customerId = 0;
    // Longest time one web exchange may take, connect to last byte (settings
    // WEBDEADLINE).
    int32_t webDeadlineMs = 60000;

    // Counters of the module side: connects made and parameter sets sent,
    // so that a caller can tell whether a call it made reached the module.
    uint32_t connectCount = 0;
    uint32_t svtWritesSent = 0;
    // Whether the last web action's request went out whole and no whole
    // answer came back (cut, reset, timed out): the service may have acted
    // on it. False after an answer, or when nothing reached it.
    bool answerLost = false;
    // A CA file trusted for https:// service addresses besides the system's
    // store (settings CAFILE).
    std::string caFile;
};

// The failure text of a connect that found no module; the cause per port
// tried follows it in brackets.
inline constexpr const char* kModuleNotFoundText = "MR561Ci not found";

// The program's service object.
extern TVHApi VHApi;

// Module ID of the engineering module and the engineering code.
inline constexpr uint32_t kEngineeringModuleId = 0x0B00C3A7u;
inline constexpr int32_t kEngineeringCode = 7948;
