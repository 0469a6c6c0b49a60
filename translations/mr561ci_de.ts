<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>Help</name>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>The user guide (F1)</source>
        <translation>Das Benutzerhandbuch (F1)</translation>
    </message>
    <message>
        <source>Version and licences</source>
        <translation>Version und Lizenzen</translation>
    </message>
    <message>
        <source>The user guide is not installed.</source>
        <translation>Das Benutzerhandbuch ist nicht installiert.</translation>
    </message>
    <message>
        <source>Looked for:</source>
        <translation>Gesucht wurde:</translation>
    </message>
    <message>
        <source>The system&apos;s browser did not open the user guide:</source>
        <translation>Der Browser des Systems hat das Benutzerhandbuch nicht geöffnet:</translation>
    </message>
    <message>
        <source>MR561Ci downloader</source>
        <translation>MR561Ci downloader</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Version %1</translation>
    </message>
    <message>
        <source>Libraries shipped with the program and their licences:</source>
        <translation>Mitgelieferte Bibliotheken und ihre Lizenzen:</translation>
    </message>
    <message>
        <source>public domain</source>
        <translation>gemeinfrei</translation>
    </message>
    <message>
        <source>The licence texts: %1</source>
        <translation>Die Lizenztexte: %1</translation>
    </message>
    <message>
        <source>The support file could not be written:</source>
        <translation>Die Supportdatei konnte nicht geschrieben werden:</translation>
    </message>
    <message>
        <source>The support file is written:</source>
        <translation>Die Supportdatei ist geschrieben:</translation>
    </message>
    <message>
        <source>Passwords and keys are masked; it holds the last backup of each module&apos;s parameter set. Mail it to the service desk.</source>
        <translation>Passwörter und Schlüssel sind unkenntlich gemacht; sie enthält die letzte Sicherung des Parametersatzes jedes Moduls. Senden Sie sie an den Service.</translation>
    </message>
    <message>
        <source>Passwords and keys are masked; it holds no parameter set. Mail it to the service desk.</source>
        <translation>Passwörter und Schlüssel sind unkenntlich gemacht; sie enthält keinen Parametersatz. Senden Sie sie an den Service.</translation>
    </message>
    <message>
        <source>Save a support file...</source>
        <translation>Supportdatei speichern...</translation>
    </message>
    <message>
        <source>include the last backups (parameter sets)</source>
        <translation>die letzten Sicherungen beifügen (Parametersätze)</translation>
    </message>
</context>
<context>
    <name>Messages</name>
    <message>
        <source>Reports of earlier programmings wait for %1, the web service they were made for.</source>
        <translation>Berichte früherer Programmierungen warten auf %1, den Webdienst, für den sie erstellt wurden.</translation>
    </message>
    <message>
        <source>The settings now name %1.</source>
        <translation>Die Einstellungen nennen jetzt %1.</translation>
    </message>
    <message>
        <source>Send them to %1 instead?</source>
        <translation>Stattdessen an %1 senden?</translation>
    </message>
    <message>
        <source> Yes: Send them there now.</source>
        <translation> Ja: Jetzt dorthin senden.</translation>
    </message>
    <message>
        <source> No: Keep them for the service they were made for.</source>
        <translation> Nein: Für den Dienst aufbewahren, für den sie erstellt wurden.</translation>
    </message>
    <message>
        <source>Reports for another web service</source>
        <translation>Berichte für einen anderen Webdienst</translation>
    </message>
    <message>
        <source>programming</source>
        <translation>Programmierung</translation>
    </message>
    <message>
        <source>write</source>
        <translation>Schreiben</translation>
    </message>
    <message>
        <source>restore</source>
        <translation>Wiederherstellen</translation>
    </message>
    <message>
        <source>module write</source>
        <translation>Modul schreiben</translation>
    </message>
    <message>
        <source>tuning</source>
        <translation>Feinabstimmung</translation>
    </message>
    <message>
        <source>%1 cannot be written (disk full): nothing was written to the module. Free space in %2, then try again.</source>
        <translation>%1 kann nicht geschrieben werden (Datenträger voll): es wurde nichts in das Modul geschrieben. Schaffen Sie Platz in %2 und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>%1 cannot be written (read-only): nothing was written to the module. Make %2 writable, then try again.</source>
        <translation>%1 kann nicht geschrieben werden (schreibgeschützt): es wurde nichts in das Modul geschrieben. Machen Sie %2 beschreibbar und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>%1 cannot be written (held by another program): nothing was written to the module. Close the program that holds %2, then try again.</source>
        <translation>%1 kann nicht geschrieben werden (von einem anderen Programm belegt): es wurde nichts in das Modul geschrieben. Schließen Sie das Programm, das %2 belegt, und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>%1 cannot be written: nothing was written to the module. Check %2, then try again.</source>
        <translation>%1 kann nicht geschrieben werden: es wurde nichts in das Modul geschrieben. Prüfen Sie %2 und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>The history</source>
        <translation>Der Verlauf</translation>
    </message>
    <message>
        <source>The backup of the module&apos;s set</source>
        <translation>Die Sicherung des Parametersatzes des Moduls</translation>
    </message>
    <message>
        <source>Checked after an unconfirmed write (%1: %2): the module holds the new parameter set.</source>
        <translation>Nach einem unbestätigten Schreibvorgang geprüft (%1: %2): das Modul hält den neuen Parametersatz.</translation>
    </message>
    <message>
        <source>Checked after an unconfirmed write (%1: %2): the module still holds its earlier parameter set; the write did not take, do it again.</source>
        <translation>Nach einem unbestätigten Schreibvorgang geprüft (%1: %2): das Modul hält noch seinen vorherigen Parametersatz; das Schreiben hat nicht gegriffen, wiederholen Sie es.</translation>
    </message>
    <message>
        <source>Checked after an unconfirmed write (%1: %2): the module holds neither the new nor its earlier parameter set; read it (Edit, Read) before the car is driven.</source>
        <translation>Nach einem unbestätigten Schreibvorgang geprüft (%1: %2): das Modul hält weder den neuen noch seinen vorherigen Parametersatz; vor der Fahrt lesen (Ändern, Lesen).</translation>
    </message>
    <message>
        <source>Not confirmed: the module fell silent after the new set was sent, so it may hold the new set or its earlier one. Check the cable and the power, then connect again: the program then checks the module and says what it holds.</source>
        <translation>Nicht bestätigt: das Modul verstummte, nachdem der neue Parametersatz gesendet wurde; es kann den neuen oder seinen vorherigen halten. Kabel und Stromversorgung prüfen, dann erneut verbinden: das Programm prüft dann das Modul und sagt, was es hält.</translation>
    </message>
    <message>
        <source>Checking the module&apos;s last write</source>
        <translation>Letzten Schreibvorgang des Moduls prüfen</translation>
    </message>
    <message>
        <source>Catalogue incomplete:</source>
        <translation>Katalog unvollständig:</translation>
    </message>
    <message>
        <source>Lists refreshed - catalogue incomplete:</source>
        <translation>Listen aktualisiert - Katalog unvollständig:</translation>
    </message>
    <message>
        <source>Invalid user, input again</source>
        <translation>Ungültiger Benutzer, bitte erneut eingeben</translation>
    </message>
    <message>
        <source>INFO</source>
        <translation>INFO</translation>
    </message>
    <message>
        <source>Loading the car&apos;s parameter set</source>
        <translation>Parametersatz des Fahrzeugs wird geladen</translation>
    </message>
    <message>
        <source>Download SVT Success</source>
        <translation>SVT geladen</translation>
    </message>
    <message>
        <source>Do you want to program another unit?</source>
        <translation>Möchten Sie ein weiteres Gerät programmieren?</translation>
    </message>
    <message>
        <source>Same car model?</source>
        <translation>Gleiches Fahrzeugmodell?</translation>
    </message>
    <message>
        <source>Programming</source>
        <translation>Aufspielen</translation>
    </message>
    <message>
        <source>Confirm Model</source>
        <translation>Bestätigung</translation>
    </message>
    <message>
        <source>CANCEL</source>
        <translation>ABBRUCH</translation>
    </message>
    <message>
        <source>Connecting to the module</source>
        <translation>Verbindung zum Modul</translation>
    </message>
    <message>
        <source>Device error</source>
        <translation>Gerätefehler</translation>
    </message>
    <message>
        <source>Reading the programming record</source>
        <translation>Programmiereintrag wird gelesen</translation>
    </message>
    <message>
        <source>Programming the module</source>
        <translation>Modul wird programmiert</translation>
    </message>
    <message>
        <source>Get CAN</source>
        <translation>CAN laden</translation>
    </message>
    <message>
        <source>Writing the programming record</source>
        <translation>Programmiereintrag wird geschrieben</translation>
    </message>
    <message>
        <source>Successfully programmming</source>
        <translation>Erfolgreich programmiert</translation>
    </message>
    <message>
        <source>Successfully programm, make sure learn pedal before operation</source>
        <translation>Programmiert, vor Betrieb Pedal anlernen</translation>
    </message>
    <message>
        <source>Asking for the instruction</source>
        <translation>Einbauanleitung wird abgefragt</translation>
    </message>
    <message>
        <source>Get instruction</source>
        <translation>Anleitung</translation>
    </message>
    <message>
        <source>Not found</source>
        <translation>Kein Treffer</translation>
    </message>
    <message>
        <source>Link</source>
        <translation>Link</translation>
    </message>
    <message>
        <source>Logout</source>
        <translation>Abmelden</translation>
    </message>
    <message>
        <source>Successfully programmming
Please learn pedal before operation!</source>
        <translation>Erfolgreich programmiert
Bitte vor Betrieb das Pedal anlernen!</translation>
    </message>
    <message>
        <source>Pedal Warning</source>
        <translation>Pedal-Warnung</translation>
    </message>
    <message>
        <source>Instruction</source>
        <translation>Anleitung</translation>
    </message>
    <message>
        <source> Select manufacturer and car model before get instruction </source>
        <translation> Vor dem Laden der Anleitung Hersteller und Modell wählen </translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Select car to program

1: Select manufacture

2: Select car model</source>
        <translation>Fahrzeug zum Programmieren wählen

1: Hersteller wählen

2: Fahrzeugmodell wählen</translation>
    </message>
    <message>
        <source> Select the manufacture and car model before programming </source>
        <translation> Vor dem Programmieren Hersteller und Modell wählen </translation>
    </message>
    <message>
        <source>Confirm selection</source>
        <translation>Auswahl bestätigen</translation>
    </message>
    <message>
        <source>Device Error:%1 Try again?</source>
        <translation>Gerätefehler: %1 Erneut versuchen?</translation>
    </message>
    <message>
        <source>Error: %1</source>
        <translation>Fehler: %1</translation>
    </message>
    <message>
        <source>Could not save %1</source>
        <translation>%1 konnte nicht gespeichert werden</translation>
    </message>
    <message>
        <source>Successfully (%1)write Prgramming Information:%2</source>
        <translation>Programmierinformation geschrieben (%1): %2</translation>
    </message>
    <message>
        <source>%1(Fail:%2): Write Prgramming Information</source>
        <translation>%1 (Fehler %2): Programmierinformation schreiben</translation>
    </message>
    <message>
        <source>%1 (Fail:%2)</source>
        <translation>%1 (Fehler %2)</translation>
    </message>
    <message>
        <source>%1(Fail:%2)</source>
        <translation>%1 (Fehler %2)</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a valid integer value</source>
        <translation>&apos;%1&apos; ist keine gültige ganze Zahl</translation>
    </message>
    <message>
        <source>Edit :%1</source>
        <translation>Bearbeiten: %1</translation>
    </message>
    <message>
        <source>(%1)</source>
        <translation>(%1)</translation>
    </message>
    <message>
        <source>Programming </source>
        <translation>Programmieren </translation>
    </message>
    <message>
        <source>Get instruction </source>
        <translation>Anleitung laden </translation>
    </message>
    <message>
        <source>Web server error, try again?</source>
        <translation>Fehler des Webservers, erneut versuchen?</translation>
    </message>
    <message>
        <source>Make sure the internet accessible.</source>
        <translation>Prüfen Sie die Internetverbindung.</translation>
    </message>
    <message>
        <source> Yes: Retry</source>
        <translation> Ja: Erneut versuchen</translation>
    </message>
    <message>
        <source> No: Maintain SVT only.</source>
        <translation> Nein: Nur SVT bearbeiten.</translation>
    </message>
    <message>
        <source> No: Exit this program.</source>
        <translation> Nein: Programm beenden.</translation>
    </message>
    <message>
        <source> No: Keep the lists as they are.</source>
        <translation> Nein: Listen unverändert lassen.</translation>
    </message>
    <message>
        <source> *Make sure MR561Ci module linking to this computer.* </source>
        <translation> *Prüfen Sie, ob das MR561Ci-Modul mit diesem Computer verbunden ist.* </translation>
    </message>
    <message>
        <source>Asking the web service</source>
        <translation>Webdienst wird abgefragt</translation>
    </message>
    <message>
        <source>Server link</source>
        <translation>Server-Link</translation>
    </message>
    <message>
        <source>Reading the parameter set</source>
        <translation>Parametersatz wird gelesen</translation>
    </message>
    <message>
        <source>Error load from ECU</source>
        <translation>Lesefehler Steuergerät</translation>
    </message>
    <message>
        <source>MR561Ci CAN downloader</source>
        <translation>MR561Ci CAN-Downloader</translation>
    </message>
    <message>
        <source>There is no data link driver present
 Would you like to install the driver?</source>
        <translation>Kein Treiber für das Datenkabel vorhanden
 Möchten Sie den Treiber installieren?</translation>
    </message>
    <message>
        <source>Scanning parameter sets</source>
        <translation>Parametersätze werden geprüft</translation>
    </message>
    <message>
        <source>Scanning CAN data</source>
        <translation>CAN-Daten werden geprüft</translation>
    </message>
    <message>
        <source>Error Report</source>
        <translation>Fehlermeldung</translation>
    </message>
    <message>
        <source>NA</source>
        <translation>k. A.</translation>
    </message>
    <message>
        <source>Command module key is hold over 20 seconds</source>
        <translation>Bedienteiltaste länger als 20 Sekunden gedrückt</translation>
    </message>
    <message>
        <source>Acceleration speed is over 9 Km/hr</source>
        <translation>Beschleunigung über 9 km/h</translation>
    </message>
    <message>
        <source>Speed drops down below 33 Km/hr</source>
        <translation>Geschwindigkeit fällt unter 33 km/h</translation>
    </message>
    <message>
        <source>Speed runs up over 250 Km/hr</source>
        <translation>Geschwindigkeit steigt über 250 km/h</translation>
    </message>
    <message>
        <source>Speed drops down below 75% set speed</source>
        <translation>Geschwindigkeit fällt unter 75 % der Sollgeschwindigkeit</translation>
    </message>
    <message>
        <source>Speed runs up over 150% set speed</source>
        <translation>Geschwindigkeit steigt über 150 % der Sollgeschwindigkeit</translation>
    </message>
    <message>
        <source>Pedal signals error</source>
        <translation>Fehler der Pedalsignale</translation>
    </message>
    <message>
        <source>RPM increase abnormally</source>
        <translation>Drehzahl steigt ungewöhnlich</translation>
    </message>
    <message>
        <source>Pedal voltage too high</source>
        <translation>Pedalspannung zu hoch</translation>
    </message>
    <message>
        <source>Pedal voltage too low</source>
        <translation>Pedalspannung zu niedrig</translation>
    </message>
    <message>
        <source>Software clutch reason 1</source>
        <translation>Software-Kupplung Grund 1</translation>
    </message>
    <message>
        <source>Software clutch reason 2</source>
        <translation>Software-Kupplung Grund 2</translation>
    </message>
    <message>
        <source>Software clutch reason 3</source>
        <translation>Software-Kupplung Grund 3</translation>
    </message>
    <message>
        <source>Software clutch reason 4</source>
        <translation>Software-Kupplung Grund 4</translation>
    </message>
    <message>
        <source>Software clutch reason 5</source>
        <translation>Software-Kupplung Grund 5</translation>
    </message>
    <message>
        <source>Software clutch reason 6</source>
        <translation>Software-Kupplung Grund 6</translation>
    </message>
    <message>
        <source> Edit SVT </source>
        <translation> SVT bearbeiten </translation>
    </message>
    <message>
        <source>Override CAN?</source>
        <translation>CAN überschreiben?</translation>
    </message>
    <message>
        <source>Incorrect file</source>
        <translation>Ungültige Datei</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>Do you want to override CAN data?</source>
        <translation>Möchten Sie die CAN-Daten überschreiben?</translation>
    </message>
    <message>
        <source>CONFIRM</source>
        <translation>BESTÄTIGEN</translation>
    </message>
    <message>
        <source>Already exists! Overwrite?</source>
        <translation>Existiert bereits! Überschreiben?</translation>
    </message>
    <message>
        <source>Confirm override</source>
        <translation>Überschreiben bestätigen</translation>
    </message>
    <message>
        <source>Done:</source>
        <translation>Erledigt:</translation>
    </message>
    <message>
        <source>Done confirm</source>
        <translation>Erledigt</translation>
    </message>
    <message>
        <source> MR561Ci DOWNLOAD PROGRAM  VER:%1</source>
        <translation> MR561Ci DOWNLOAD-PROGRAMM  VER:%1</translation>
    </message>
    <message>
        <source>Asking the module for its parameter set</source>
        <translation>Parametersatz des Steuergeräts wird gelesen</translation>
    </message>
    <message>
        <source>Local Web is not accessible!</source>
        <translation>Webdienst nicht erreichbar!</translation>
    </message>
    <message>
        <source>MR561Ci not found%1</source>
        <translation>MR561Ci nicht gefunden%1</translation>
    </message>
    <message>
        <source>Please install the device!%1</source>
        <translation>Bitte Gerät installieren!%1</translation>
    </message>
    <message>
        <source>CAN&apos;t load CAN data%1</source>
        <translation>CAN-Daten nicht ladbar%1</translation>
    </message>
    <message>
        <source>Not exists in server.%1</source>
        <translation>Nicht auf dem Server.%1</translation>
    </message>
    <message>
        <source>Local Web is not accessible!%1</source>
        <translation>Webdienst nicht erreichbar!%1</translation>
    </message>
    <message>
        <source>Write SVT Error: the module did not keep the parameter set</source>
        <translation>SVT-Schreibfehler: das Steuergerät hat den Parametersatz nicht behalten</translation>
    </message>
    <message>
        <source>Write SVT Error: the module&apos;s parameter set could not be kept first:</source>
        <translation>SVT-Schreibfehler: der Parametersatz des Steuergeräts konnte vorher nicht gesichert werden:</translation>
    </message>
    <message>
        <source>nothing was written to the module: it keeps its parameter set</source>
        <translation>nichts wurde ins Steuergerät geschrieben: es behält seinen Parametersatz</translation>
    </message>
    <message>
        <source>the module cannot be asked which parameter set it holds</source>
        <translation>das Steuergerät kann nicht nach seinem Parametersatz gefragt werden</translation>
    </message>
    <message>
        <source>the module holds the new parameter set</source>
        <translation>das Steuergerät hat den neuen Parametersatz</translation>
    </message>
    <message>
        <source>the module still holds its previous parameter set</source>
        <translation>das Steuergerät hat noch seinen bisherigen Parametersatz</translation>
    </message>
    <message>
        <source>the module holds neither the new nor its previous parameter set</source>
        <translation>das Steuergerät hat weder den neuen noch seinen bisherigen Parametersatz</translation>
    </message>
    <message>
        <source>the module does not hold the new parameter set</source>
        <translation>das Steuergerät hat den neuen Parametersatz nicht</translation>
    </message>
    <message>
        <source>backup of its earlier set:</source>
        <translation>Sicherung des bisherigen Satzes:</translation>
    </message>
    <message>
        <source>programming record not updated:</source>
        <translation>Programmiereintrag nicht aktualisiert:</translation>
    </message>
    <message>
        <source>it could not be read first</source>
        <translation>er konnte vorher nicht gelesen werden</translation>
    </message>
    <message>
        <source>the module did not confirm it</source>
        <translation>das Steuergerät hat ihn nicht bestätigt</translation>
    </message>
    <message>
        <source>keeps no record</source>
        <translation>führt keinen Eintrag</translation>
    </message>
    <message>
        <source>Trouble codes not cleared:</source>
        <translation>Fehlercodes nicht gelöscht:</translation>
    </message>
    <message>
        <source>cannot clear them; nothing was sent.</source>
        <translation>kann sie nicht löschen; nichts wurde gesendet.</translation>
    </message>
    <message>
        <source>the module did not confirm the cleared counters</source>
        <translation>das Steuergerät hat die gelöschten Zähler nicht bestätigt</translation>
    </message>
    <message>
        <source>Trouble codes not read:</source>
        <translation>Fehlercodes nicht gelesen:</translation>
    </message>
    <message>
        <source>The list shows the counters as they were last read.</source>
        <translation>Die Liste zeigt die Zähler vom letzten Lesen.</translation>
    </message>
    <message>
        <source>The scan stopped:</source>
        <translation>Der Durchlauf wurde angehalten:</translation>
    </message>
    <message>
        <source>Write SVT Error: the write was acknowledged but not verified: the module did not answer the read-back</source>
        <translation>SVT-Schreibfehler: das Schreiben wurde bestätigt, aber nicht geprüft: das Steuergerät hat auf das Zurücklesen nicht geantwortet</translation>
    </message>
    <message>
        <source>Enter your dealer name.</source>
        <translation>Bitte den Händlernamen eingeben.</translation>
    </message>
    <message>
        <source>Parameter set written and read back</source>
        <translation>Parametersatz geschrieben und zurückgelesen</translation>
    </message>
    <message>
        <source>Parameter set written</source>
        <translation>Parametersatz geschrieben</translation>
    </message>
    <message>
        <source>Settings...</source>
        <translation>Einstellungen...</translation>
    </message>
    <message>
        <source>Parameter set written and read back; backup: %1</source>
        <translation>Parametersatz geschrieben und zurückgelesen; Sicherung: %1</translation>
    </message>
    <message>
        <source>Parameter set written; backup: %1</source>
        <translation>Parametersatz geschrieben; Sicherung: %1</translation>
    </message>
    <message>
        <source>Parameter set saved as %1</source>
        <translation>Parametersatz gespeichert als %1</translation>
    </message>
    <message>
        <source>Lists refreshed</source>
        <translation>Listen aktualisiert</translation>
    </message>
    <message>
        <source> Settings...: check the web service address.</source>
        <translation> Einstellungen...: die Adresse des Webdienstes prüfen.</translation>
    </message>
    <message>
        <source>Sending the reports that wait for the web service</source>
        <translation>Die wartenden Berichte gehen an den Webdienst</translation>
    </message>
    <message>
        <source>report waiting: the web service could not take the completion report; it is kept and sent later</source>
        <translation>Bericht wartet: der Webdienst konnte den Abschlussbericht nicht annehmen; er wird aufbewahrt und später gesendet</translation>
    </message>
    <message>
        <source>the report could not be kept to send later:</source>
        <translation>der Bericht konnte nicht zum späteren Senden aufbewahrt werden:</translation>
    </message>
    <message>
        <source>%1 programmed.</source>
        <translation>%1 programmiert.</translation>
    </message>
    <message>
        <source>%1 programmed. Learn the pedal before use.</source>
        <translation>%1 programmiert. Vor der Benutzung das Pedal anlernen.</translation>
    </message>
    <message>
        <source>%1 programmed. The web service was not told yet: it will be told when it is back.</source>
        <translation>%1 programmiert. Der Webdienst weiß es noch nicht: er wird benachrichtigt, sobald er wieder erreichbar ist.</translation>
    </message>
    <message>
        <source>Not programmed: the web service refused the car (%1). Choose the car again or ask the service.</source>
        <translation>Nicht programmiert: der Webdienst hat das Fahrzeug abgelehnt (%1). Das Fahrzeug erneut wählen oder beim Webdienst nachfragen.</translation>
    </message>
    <message>
        <source>Ports tried: %1</source>
        <translation>Versuchte Anschlüsse: %1</translation>
    </message>
    <message>
        <source>Not programmed: the module did not answer. Check the cable, the ignition and the power, then press Programming again.</source>
        <translation>Nicht programmiert: das Modul hat nicht geantwortet. Kabel, Zündung und Stromversorgung prüfen, dann erneut auf Aufspielen drücken.</translation>
    </message>
    <message>
        <source>Not programmed: the web service could not be reached. Check the internet connection and the settings, then press Programming again.</source>
        <translation>Nicht programmiert: der Webdienst war nicht erreichbar. Internetverbindung und Einstellungen prüfen, dann erneut auf Aufspielen drücken.</translation>
    </message>
    <message>
        <source>Stopped during the write: see the History for what the module holds.</source>
        <translation>Während des Schreibens angehalten: im Verlauf steht, was das Modul enthält.</translation>
    </message>
    <message>
        <source>No serial port was found.</source>
        <translation>Es wurde kein serieller Anschluss gefunden.</translation>
    </message>
    <message>
        <source> Settings...: name the port of the cable.</source>
        <translation> Einstellungen...: den Anschluss des Kabels angeben.</translation>
    </message>
    <message>
        <source>No module answered, and the cable&apos;s driver (Prolific PL2303, Linux module pl2303) is not loaded.</source>
        <translation>Kein Modul hat geantwortet, und der Treiber des Kabels (Prolific PL2303, Linux-Modul pl2303) ist nicht geladen.</translation>
    </message>
    <message>
        <source>Plug the cable in again, or load the driver with: sudo modprobe pl2303</source>
        <translation>Das Kabel neu einstecken oder den Treiber laden mit: sudo modprobe pl2303</translation>
    </message>
    <message>
        <source>No module answered, and the cable&apos;s driver (Prolific PL2303: ser2pl.sys / ser2pl64.sys) is not installed.</source>
        <translation>Kein Modul hat geantwortet, und der Treiber des Kabels (Prolific PL2303: ser2pl.sys / ser2pl64.sys) ist nicht installiert.</translation>
    </message>
    <message>
        <source>Install it from the cable&apos;s maker, then plug the cable in again.</source>
        <translation>Den Treiber vom Hersteller des Kabels installieren, dann das Kabel neu einstecken.</translation>
    </message>
    <message>
        <source> Yes: start the driver installer.</source>
        <translation> Ja: das Installationsprogramm des Treibers starten.</translation>
    </message>
    <message>
        <source> Retry: look for the module again.</source>
        <translation> Wiederholen: erneut nach dem Modul suchen.</translation>
    </message>
    <message>
        <source> Close: end the program.</source>
        <translation> Schließen: das Programm beenden.</translation>
    </message>
    <message>
        <source>The driver installer was started. When it has finished, plug the cable in again, then press OK to look for the module again.</source>
        <translation>Das Installationsprogramm des Treibers wurde gestartet. Wenn es fertig ist, das Kabel neu einstecken und dann OK drücken, um erneut nach dem Modul zu suchen.</translation>
    </message>
    <message>
        <source>The program ends: no module answered. Start it again once the cable and its driver are in place.</source>
        <translation>Das Programm wird beendet: kein Modul hat geantwortet. Erneut starten, sobald Kabel und Treiber bereit sind.</translation>
    </message>
    <message>
        <source>%1 programmed. The web service was told at %2.</source>
        <translation>%1 programmiert. Der Webdienst wurde um %2 benachrichtigt.</translation>
    </message>
    <message>
        <source>The web service was told at %1.</source>
        <translation>Der Webdienst wurde um %1 benachrichtigt.</translation>
    </message>
    <message>
        <source>The instruction could not be fetched (%1): it is shown once the web service answers again (&quot;Reflash_List&quot;).</source>
        <translation>Die Einbauanleitung konnte nicht geladen werden (%1): sie wird angezeigt, sobald der Webdienst wieder antwortet („Reflash_List“).</translation>
    </message>
    <message>
        <source>Parameter set: the car&apos;s own file %1, not the web service&apos;s.</source>
        <translation>Parametersatz: die eigene Datei des Fahrzeugs %1, nicht der des Webdienstes.</translation>
    </message>
    <message>
        <source>Shown: the parameter set of the file %1</source>
        <translation>Angezeigt: der Parametersatz der Datei %1</translation>
    </message>
    <message>
        <source>Shown: the parameter set read from the module %1</source>
        <translation>Angezeigt: der aus dem Modul %1 gelesene Parametersatz</translation>
    </message>
    <message>
        <source>Shown: the web service&apos;s parameter set for %1</source>
        <translation>Angezeigt: der Parametersatz des Webdienstes für %1</translation>
    </message>
    <message>
        <source>Shown: the car&apos;s own file %1 (it replaces the web service&apos;s set for this car)</source>
        <translation>Angezeigt: die eigene Datei des Fahrzeugs %1 (sie ersetzt für dieses Fahrzeug den Satz des Webdienstes)</translation>
    </message>
    <message>
        <source>Shown: the parameter set last programmed, for %1</source>
        <translation>Angezeigt: der zuletzt programmierte Parametersatz, für %1</translation>
    </message>
    <message>
        <source>Shown: the program&apos;s empty parameter set</source>
        <translation>Angezeigt: der leere Parametersatz des Programms</translation>
    </message>
    <message>
        <source>Save this parameter set as the car&apos;s own file for %1?</source>
        <translation>Diesen Parametersatz als eigene Datei des Fahrzeugs %1 speichern?</translation>
    </message>
    <message>
        <source>Every later programming of %1 then writes it instead of the web service&apos;s set (%2).</source>
        <translation>Jede spätere Programmierung von %1 schreibt dann ihn statt des Satzes des Webdienstes (%2).</translation>
    </message>
    <message>
        <source>Saved as %1: every later programming of %2 writes it instead of the web service&apos;s set.</source>
        <translation>Gespeichert als %1: jede spätere Programmierung von %2 schreibt ihn statt des Satzes des Webdienstes.</translation>
    </message>
    <message>
        <source>Write the parameter set to the module %1?</source>
        <translation>Den Parametersatz in das Modul %1 schreiben?</translation>
    </message>
    <message>
        <source>Not programmed: the car&apos;s CAN data from the web service did not pass the program&apos;s check (%1). Nothing was written to the module; tell the service desk which car it was.</source>
        <translation>Nicht programmiert: die CAN-Daten des Fahrzeugs vom Webdienst haben die Prüfung des Programms nicht bestanden (%1). In das Modul wurde nichts geschrieben; nennen Sie dem Service das Fahrzeug.</translation>
    </message>
</context>
<context>
    <name>PageBrowser</name>
    <message>
        <source>Open in browser</source>
        <translation>Im Browser öffnen</translation>
    </message>
    <message>
        <source>only http and https addresses are shown here</source>
        <translation>hier werden nur http- und https-Adressen angezeigt</translation>
    </message>
    <message>
        <source>The page cannot be shown</source>
        <translation>Die Seite kann nicht angezeigt werden</translation>
    </message>
    <message>
        <source>Not opened: %1</source>
        <translation>Nicht geöffnet: %1</translation>
    </message>
</context>
<context>
    <name>QtSpeedChart</name>
    <message>
        <source>Vehicle speed</source>
        <translation>Geschwindigkeit</translation>
    </message>
    <message>
        <source>Engine speed</source>
        <translation>Drehzahl</translation>
    </message>
    <message>
        <source>Throttle</source>
        <translation>Gaspedal</translation>
    </message>
    <message>
        <source>-60 s</source>
        <translation>-60 s</translation>
    </message>
    <message>
        <source>now</source>
        <translation>jetzt</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>Manufacture</source>
        <translation>Hersteller</translation>
    </message>
    <message>
        <source>Model</source>
        <translation>Modell</translation>
    </message>
    <message>
        <source>Transmission</source>
        <translation>Getriebe</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>Manuell</translation>
    </message>
    <message>
        <source>Automatic</source>
        <translation>Automatik</translation>
    </message>
    <message>
        <source>Programming</source>
        <translation>Aufspielen</translation>
    </message>
    <message>
        <source>Program data in cruise control</source>
        <translation>Daten in den Tempomat programmieren</translation>
    </message>
    <message>
        <source>Goback</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>Goforward</source>
        <translation>Vor</translation>
    </message>
    <message>
        <source>SCAN_SVT</source>
        <translation>SCAN_SVT</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Ändern</translation>
    </message>
    <message>
        <source>Edit cruise control parameters</source>
        <translation>Tempomat-Parameter bearbeiten</translation>
    </message>
    <message>
        <source>SCAN</source>
        <translation>SCAN</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>Download</translation>
    </message>
    <message>
        <source>Reflash_List</source>
        <translation>Liste neu</translation>
    </message>
    <message>
        <source>Select manufacturer</source>
        <translation>Hersteller wählen</translation>
    </message>
    <message>
        <source>Select car model</source>
        <translation>Modell wählen</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Weiter</translation>
    </message>
    <message>
        <source>Checking the parameter sets of the catalogue...</source>
        <translation>Parametersätze des Katalogs werden geprüft...</translation>
    </message>
    <message>
        <source>Scanning the CAN data of the catalogue...</source>
        <translation>CAN-Daten des Katalogs werden geprüft...</translation>
    </message>
    <message>
        <source>History</source>
        <translation>Verlauf</translation>
    </message>
    <message>
        <source>What was programmed into which module</source>
        <translation>Was in welches Modul programmiert wurde</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Web service address, serial ports, trace, language</source>
        <translation>Webdienst-Adresse, serielle Schnittstellen, Protokoll, Sprache</translation>
    </message>
    <message>
        <source>The web service cannot be reached, so no car can be programmed now. &quot;Edit&quot; changes the module&apos;s parameter set; &quot;Reflash_List&quot; asks the web service again.</source>
        <translation>Der Webdienst ist nicht erreichbar, daher kann jetzt kein Fahrzeug aufgespielt werden. „Ändern“ bearbeitet den Parametersatz des Moduls; „Liste neu“ fragt den Webdienst erneut.</translation>
    </message>
    <message>
        <source>Choose the manufacturer and the car model, then press &quot;Programming&quot;.</source>
        <translation>Hersteller und Fahrzeugmodell wählen, dann „Aufspielen“ drücken.</translation>
    </message>
    <message>
        <source> - &quot;Reflash_List&quot; sends them</source>
        <translation> – „Liste neu“ sendet sie</translation>
    </message>
    <message>
        <source>They are also sent at the next start, before the next programming, and by &quot;mr561ci-cli reports send&quot;.</source>
        <translation>Sie gehen auch beim nächsten Start, vor dem nächsten Aufspielen und mit „mr561ci-cli reports send“.</translation>
    </message>
    <message>
        <source>Reports of 1 programming wait for another web service - &quot;Reflash_List&quot; asks where they go</source>
        <translation>Berichte von 1 Programmierung warten auf einen anderen Webdienst - „Reflash_List“ fragt, wohin sie gehen</translation>
    </message>
    <message>
        <source>Reports of %1 programmings wait for another web service - &quot;Reflash_List&quot; asks where they go</source>
        <translation>Berichte von %1 Programmierungen warten auf einen anderen Webdienst - „Reflash_List“ fragt, wohin sie gehen</translation>
    </message>
    <message>
        <source>Reports of 1 programming wait for the web service</source>
        <translation>Berichte von 1 Programmierung warten auf den Webdienst</translation>
    </message>
    <message>
        <source>Reports of %1 programmings wait for the web service</source>
        <translation>Berichte von %1 Programmierungen warten auf den Webdienst</translation>
    </message>
</context>
<context>
    <name>TfmDiagnostic</name>
    <message>
        <source>Diagnostics</source>
        <translation>Diagnose</translation>
    </message>
    <message>
        <source>Live data</source>
        <translation>Live-Daten</translation>
    </message>
    <message>
        <source>Vehicle Speed:</source>
        <translation>Geschwindigkeit:</translation>
    </message>
    <message>
        <source>RPM:</source>
        <translation>Drehzahl:</translation>
    </message>
    <message>
        <source>Throttle position</source>
        <translation>Drosselklappe</translation>
    </message>
    <message>
        <source>Cruise Set speed</source>
        <translation>Tempomat Soll</translation>
    </message>
    <message>
        <source>Speed limiter set speed</source>
        <translation>Begrenzer Soll</translation>
    </message>
    <message>
        <source>Last Error Code:</source>
        <translation>Letzter Fehlercode:</translation>
    </message>
    <message>
        <source>Inputs</source>
        <translation>Eingänge</translation>
    </message>
    <message>
        <source>IGN on</source>
        <translation>Zündung an</translation>
    </message>
    <message>
        <source>CM on/off</source>
        <translation>BT ein/aus</translation>
    </message>
    <message>
        <source>CM set</source>
        <translation>BT Set</translation>
    </message>
    <message>
        <source>CM M1</source>
        <translation>BT M1</translation>
    </message>
    <message>
        <source>Brake</source>
        <translation>Bremse</translation>
    </message>
    <message>
        <source>S1</source>
        <translation>S1</translation>
    </message>
    <message>
        <source>Engage</source>
        <translation>Aktiv</translation>
    </message>
    <message>
        <source>CM res</source>
        <translation>BT Res</translation>
    </message>
    <message>
        <source>CM M2</source>
        <translation>BT M2</translation>
    </message>
    <message>
        <source>Neutral</source>
        <translation>Leerlauf</translation>
    </message>
    <message>
        <source>CM coast</source>
        <translation>BT Verzögern</translation>
    </message>
    <message>
        <source>CM M3</source>
        <translation>BT M3</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>Aktivieren</translation>
    </message>
    <message>
        <source>Read DTC</source>
        <translation>Fehler lesen</translation>
    </message>
    <message>
        <source>Clear DTC</source>
        <translation>Fehler löschen</translation>
    </message>
    <message>
        <source>Speed Offset</source>
        <translation>Geschwindigkeitskorrektur</translation>
    </message>
    <message>
        <source>+</source>
        <translation>+</translation>
    </message>
    <message>
        <source>-</source>
        <translation>-</translation>
    </message>
    <message>
        <source>TUNE</source>
        <translation>ABGLEICH</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>DTC list</source>
        <translation>Fehlerliste</translation>
    </message>
    <message>
        <source>DTC CODE </source>
        <translation>FEHLERCODE </translation>
    </message>
    <message>
        <source>ERROR COUNT</source>
        <translation>ANZAHL</translation>
    </message>
    <message>
        <source>Disable</source>
        <translation>Deaktivieren</translation>
    </message>
    <message>
        <source>&quot;Enable&quot; starts the live data, &quot;Disable&quot; stops it.</source>
        <translation>„Aktivieren“ startet die Live-Daten, „Deaktivieren“ stoppt sie.</translation>
    </message>
    <message>
        <source>Record</source>
        <translation>Aufzeichnen</translation>
    </message>
    <message>
        <source>Write every sample to a CSV file in the program folder</source>
        <translation>Jeden Messwert in eine CSV-Datei im Programmordner schreiben</translation>
    </message>
    <message>
        <source>Save chart</source>
        <translation>Diagramm speichern</translation>
    </message>
    <message>
        <source>Recording to %1</source>
        <translation>Aufzeichnung in %1</translation>
    </message>
    <message>
        <source>%1 samples recorded in %2</source>
        <translation>%1 Messwerte in %2 aufgezeichnet</translation>
    </message>
    <message>
        <source>Chart saved as %1</source>
        <translation>Diagramm gespeichert als %1</translation>
    </message>
    <message>
        <source>Open folder</source>
        <translation>Ordner öffnen</translation>
    </message>
    <message>
        <source>Show the folder of this file in the file manager</source>
        <translation>Den Ordner dieser Datei im Dateimanager zeigen</translation>
    </message>
    <message>
        <source>Module ID %1</source>
        <translation>Modul-ID %1</translation>
    </message>
    <message>
        <source>Could not open the folder %1 in a file manager</source>
        <translation>Der Ordner %1 konnte in keinem Dateimanager geöffnet werden</translation>
    </message>
    <message>
        <source>Save the chart as a PNG picture in the program folder</source>
        <translation>Das Diagramm als PNG-Bild im Programmordner speichern</translation>
    </message>
</context>
<context>
    <name>TfmHistory</name>
    <message>
        <source>tuning</source>
        <translation>Feinabstimmung</translation>
    </message>
    <message>
        <source>unverified</source>
        <translation>unbestätigt</translation>
    </message>
    <message>
        <source>unfinished</source>
        <translation>unvollendet</translation>
    </message>
    <message>
        <source>Time (local)</source>
        <translation>Zeit (lokal)</translation>
    </message>
    <message>
        <source>The time of this PC; the CSV export keeps UTC</source>
        <translation>Die Uhrzeit dieses PCs; der CSV-Export behält UTC</translation>
    </message>
    <message>
        <source>Action</source>
        <translation>Vorgang</translation>
    </message>
    <message>
        <source>Module ID</source>
        <translation>Modul-ID</translation>
    </message>
    <message>
        <source>Firmware</source>
        <translation>Firmware</translation>
    </message>
    <message>
        <source>Car</source>
        <translation>Fahrzeug</translation>
    </message>
    <message>
        <source>Result</source>
        <translation>Ergebnis</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Backup</source>
        <translation>Sicherung</translation>
    </message>
    <message>
        <source>History</source>
        <translation>Verlauf</translation>
    </message>
    <message>
        <source>Module ID:</source>
        <translation>Modul-ID:</translation>
    </message>
    <message>
        <source>Car:</source>
        <translation>Fahrzeug:</translation>
    </message>
    <message>
        <source>Export CSV</source>
        <translation>CSV exportieren</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Cannot read %1</source>
        <translation>%1 kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>Could not save %1</source>
        <translation>%1 konnte nicht gespeichert werden</translation>
    </message>
    <message>
        <source>programming</source>
        <translation>Aufspielen</translation>
    </message>
    <message>
        <source>write</source>
        <translation>Schreiben</translation>
    </message>
    <message>
        <source>restore</source>
        <translation>Wiederherstellen</translation>
    </message>
    <message>
        <source>module write</source>
        <translation>Modul schreiben</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>FAILED</source>
        <translation>FEHLGESCHLAGEN</translation>
    </message>
    <message numerus="yes">
        <source>%n entry</source>
        <translation>
            <numerusform>%n Eintrag</numerusform>
            <numerusform>%n Einträge</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n entries</source>
        <translation>
            <numerusform>%n Eintrag</numerusform>
            <numerusform>%n Einträge</numerusform>
        </translation>
    </message>
    <message>
        <source>CSV files (*.csv)</source>
        <translation>CSV-Dateien (*.csv)</translation>
    </message>
    <message numerus="yes">
        <source>%n row exported to %1</source>
        <translation>
            <numerusform>%n Zeile nach %1 exportiert</numerusform>
            <numerusform>%n Zeilen nach %1 exportiert</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n rows exported to %1</source>
        <translation>
            <numerusform>%n Zeile nach %1 exportiert</numerusform>
            <numerusform>%n Zeilen nach %1 exportiert</numerusform>
        </translation>
    </message>
    <message>
        <source>Report</source>
        <translation>Bericht</translation>
    </message>
    <message>
        <source>report waiting</source>
        <translation>Bericht wartet</translation>
    </message>
    <message>
        <source>report held until the write is checked</source>
        <translation>Bericht zurückgehalten, bis das Schreiben geprüft ist</translation>
    </message>
    <message>
        <source>reported later at %1</source>
        <translation>später gemeldet um %1</translation>
    </message>
    <message>
        <source>refused by the web service: %1</source>
        <translation>vom Webdienst abgelehnt: %1</translation>
    </message>
    <message>
        <source>Instruction</source>
        <translation>Anleitung</translation>
    </message>
    <message>
        <source>The installation instruction of the chosen row&apos;s car</source>
        <translation>Die Einbauanleitung des Fahrzeugs der gewählten Zeile</translation>
    </message>
</context>
<context>
    <name>TfmLogin</name>
    <message>
        <source>CustomerID Installation</source>
        <translation>Kundennummer einrichten</translation>
    </message>
    <message>
        <source>Name: </source>
        <translation>Name: </translation>
    </message>
    <message>
        <source>PWD:</source>
        <translation>PW:</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>Anmelden</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Cancel (Esc): end without logging in</source>
        <translation>Abbrechen (Esc): ohne Anmeldung beenden</translation>
    </message>
</context>
<context>
    <name>TfmSettings</name>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Web service address:</source>
        <translation>Adresse des Webdienstes:</translation>
    </message>
    <message>
        <source>Test</source>
        <translation>Testen</translation>
    </message>
    <message>
        <source>Ask the web service for its version</source>
        <translation>Den Webdienst nach seiner Version fragen</translation>
    </message>
    <message>
        <source>Customer pages:</source>
        <translation>Kundenseiten:</translation>
    </message>
    <message>
        <source>Download page:</source>
        <translation>Download-Seite:</translation>
    </message>
    <message>
        <source>CA file:</source>
        <translation>CA-Datei:</translation>
    </message>
    <message>
        <source>Only for a web service with its own certificate authority (https)</source>
        <translation>Nur für einen Webdienst mit eigener Zertifizierungsstelle (https)</translation>
    </message>
    <message>
        <source>Serial ports to try first, separated by ;</source>
        <translation>Zuerst zu versuchende serielle Schnittstellen, durch ; getrennt</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Hinzufügen</translation>
    </message>
    <message>
        <source>Serial ports:</source>
        <translation>Serielle Schnittstellen:</translation>
    </message>
    <message>
        <source>Write the trace file (ProgressBarImp.txt)</source>
        <translation>Protokolldatei schreiben (ProgressBarImp.txt)</translation>
    </message>
    <message>
        <source>Language:</source>
        <translation>Sprache:</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Not a web service address: %1</source>
        <translation>Keine Webdienst-Adresse: %1</translation>
    </message>
    <message>
        <source>Asking the web service …</source>
        <translation>Der Webdienst wird gefragt …</translation>
    </message>
    <message>
        <source>The web service answered: version %1</source>
        <translation>Der Webdienst hat geantwortet: Version %1</translation>
    </message>
    <message>
        <source>The web service did not answer: %1</source>
        <translation>Der Webdienst hat nicht geantwortet: %1</translation>
    </message>
    <message>
        <source>Nothing was saved: %1</source>
        <translation>Nichts wurde gespeichert: %1</translation>
    </message>
    <message>
        <source>The web service, the customer pages and the download page were on one host. Move the others along?

%1</source>
        <translation>Webdienst, Kundenseiten und Download-Seite lagen auf einem Host. Die anderen mit verschieben?

%1</translation>
    </message>
</context>
<context>
    <name>TfrmSVT</name>
    <message>
        <source>Cruise Control only</source>
        <translation>Nur Tempomat</translation>
    </message>
    <message>
        <source>Cruise Control &amp; Speed Limiter</source>
        <translation>Tempomat und Begrenzer</translation>
    </message>
    <message>
        <source>Edit SVT</source>
        <translation>SVT bearbeiten</translation>
    </message>
    <message>
        <source>Cruise Control Editor</source>
        <translation>Tempomat-Editor</translation>
    </message>
    <message>
        <source>CAN-bus parameters are not edittable</source>
        <translation>CAN-Bus-Parameter sind nicht änderbar</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Datei</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>Open settings on local drive</source>
        <translation>Einstellungen vom lokalen Laufwerk öffnen</translation>
    </message>
    <message>
        <source>Save Default</source>
        <translation>Als Modell</translation>
    </message>
    <message>
        <source>Save settings on local drive as Model</source>
        <translation>Einstellungen auf dem lokalen Laufwerk als Modell speichern</translation>
    </message>
    <message>
        <source>Save Web</source>
        <translation>Ins Web</translation>
    </message>
    <message>
        <source>Save settings to Web</source>
        <translation>Einstellungen im Web speichern</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Close window</source>
        <translation>Fenster schließen</translation>
    </message>
    <message>
        <source>Configuration</source>
        <translation>Konfiguration</translation>
    </message>
    <message>
        <source>Fixed Speed Limit</source>
        <translation>Feste Höchstgeschwindigkeit</translation>
    </message>
    <message>
        <source>Speed Alert &apos;sound only&apos;</source>
        <translation>Warnung &apos;nur Ton&apos;</translation>
    </message>
    <message>
        <source>Fixed speed alert</source>
        <translation>Feste Warnung</translation>
    </message>
    <message>
        <source>No RPM Limit</source>
        <translation>Keine Drehzahlgrenze</translation>
    </message>
    <message>
        <source>RPM Limit</source>
        <translation>Drehzahlgrenze</translation>
    </message>
    <message>
        <source>Automatic Transmission</source>
        <translation>Automatikgetriebe</translation>
    </message>
    <message>
        <source>Manual Transmission</source>
        <translation>Schaltgetriebe</translation>
    </message>
    <message>
        <source>For Both Buzzer On</source>
        <translation>Summer für beide</translation>
    </message>
    <message>
        <source>Speed Limiter</source>
        <translation>Begrenzer</translation>
    </message>
    <message>
        <source>Cruise Control</source>
        <translation>Tempomat</translation>
    </message>
    <message>
        <source>Both Off</source>
        <translation>Beide aus</translation>
    </message>
    <message>
        <source>Kilometer</source>
        <translation>Kilometer</translation>
    </message>
    <message>
        <source>Miles</source>
        <translation>Meilen</translation>
    </message>
    <message>
        <source>Speed Limiter Override (kick down)</source>
        <translation>Begrenzer übersteuern (Kickdown)</translation>
    </message>
    <message>
        <source>Neutral Clutch NSSF</source>
        <translation>Leerlauf/Kupplung NSSF</translation>
    </message>
    <message>
        <source>RPM Safety Off</source>
        <translation>Drehzahlschutz aus</translation>
    </message>
    <message>
        <source>Software Lock</source>
        <translation>Software-Sperre</translation>
    </message>
    <message>
        <source>Savior</source>
        <translation>Savior</translation>
    </message>
    <message>
        <source>Function</source>
        <translation>Funktion</translation>
    </message>
    <message>
        <source>Speed limit</source>
        <translation>Tempolimit</translation>
    </message>
    <message>
        <source>Alert speed</source>
        <translation>Warngeschwindigkeit</translation>
    </message>
    <message>
        <source>RPM limit</source>
        <translation>Drehzahlgrenze</translation>
    </message>
    <message>
        <source>Transmission</source>
        <translation>Getriebe</translation>
    </message>
    <message>
        <source>Buzzer</source>
        <translation>Summer</translation>
    </message>
    <message>
        <source>Speed unit</source>
        <translation>Einheit</translation>
    </message>
    <message>
        <source>Init</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Gain</source>
        <translation>Verstärkung</translation>
    </message>
    <message>
        <source>MTO</source>
        <translation>MTO</translation>
    </message>
    <message>
        <source>RPML TOL</source>
        <translation>RPML TOL</translation>
    </message>
    <message>
        <source>MTO TOL</source>
        <translation>MTO TOL</translation>
    </message>
    <message>
        <source>Pedal Setup</source>
        <translation>Pedal</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>Tri-wire</source>
        <translation>Dreidraht</translation>
    </message>
    <message>
        <source>Cross_Comp</source>
        <translation>Cross_Comp</translation>
    </message>
    <message>
        <source>PWM</source>
        <translation>PWM</translation>
    </message>
    <message>
        <source>Switch_Hi</source>
        <translation>Schalter_Hi</translation>
    </message>
    <message>
        <source>Switch_Lo</source>
        <translation>Schalter_Lo</translation>
    </message>
    <message>
        <source>CAN</source>
        <translation>CAN</translation>
    </message>
    <message>
        <source>Speed</source>
        <translation>Geschwindigkeit</translation>
    </message>
    <message>
        <source>RPM</source>
        <translation>Drehzahl</translation>
    </message>
    <message>
        <source>Brake</source>
        <translation>Bremse</translation>
    </message>
    <message>
        <source>Neutral / Clutch</source>
        <translation>Leerlauf / Kupplung</translation>
    </message>
    <message>
        <source>Programmer</source>
        <translation>Programmierung</translation>
    </message>
    <message>
        <source>Read</source>
        <translation>Lesen</translation>
    </message>
    <message>
        <source>Load settings from ECU</source>
        <translation>Einstellungen aus dem Steuergerät laden</translation>
    </message>
    <message>
        <source>Write</source>
        <translation>Schreiben</translation>
    </message>
    <message>
        <source>Read Web</source>
        <translation>Aus Web</translation>
    </message>
    <message>
        <source>Load settings from Web</source>
        <translation>Einstellungen aus dem Web laden</translation>
    </message>
    <message>
        <source>ReConnect</source>
        <translation>Neu verbinden</translation>
    </message>
    <message>
        <source>Analysis</source>
        <translation>Analyse</translation>
    </message>
    <message>
        <source>Diagnostic</source>
        <translation>Diagnose</translation>
    </message>
    <message>
        <source>Command Module</source>
        <translation>Bedienteil</translation>
    </message>
    <message>
        <source>OEM Type</source>
        <translation>Original (OEM)</translation>
    </message>
    <message>
        <source>Standard</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>Toggle</source>
        <translation>Rastend</translation>
    </message>
    <message>
        <source>Momentary</source>
        <translation>Tastend</translation>
    </message>
    <message>
        <source>Tap Step:</source>
        <translation>Tippschritt:</translation>
    </message>
    <message>
        <source>Button configuration</source>
        <translation>Tastenbelegung</translation>
    </message>
    <message>
        <source>ON/OFF switch type</source>
        <translation>Art des EIN/AUS-Schalters</translation>
    </message>
    <message>
        <source>Mitsubishi</source>
        <translation>Mitsubishi</translation>
    </message>
    <message>
        <source>BMW</source>
        <translation>BMW</translation>
    </message>
    <message>
        <source>Toyota</source>
        <translation>Toyota</translation>
    </message>
    <message>
        <source>Mazda</source>
        <translation>Mazda</translation>
    </message>
    <message>
        <source>Hyundai</source>
        <translation>Hyundai</translation>
    </message>
    <message>
        <source>Others</source>
        <translation>Andere</translation>
    </message>
    <message>
        <source>Ix20</source>
        <translation>Ix20</translation>
    </message>
    <message>
        <source>Command module</source>
        <translation>Bedienteil</translation>
    </message>
    <message>
        <source>Cruise control </source>
        <translation>Tempomat </translation>
    </message>
    <message>
        <source>Speed limiter</source>
        <translation>Begrenzer</translation>
    </message>
    <message>
        <source>OEM type</source>
        <translation>Original</translation>
    </message>
    <message>
        <source>Low speed limiter</source>
        <translation>Begrenzer niedriges Tempo</translation>
    </message>
    <message>
        <source>Speed limiter only</source>
        <translation>Nur Begrenzer</translation>
    </message>
    <message>
        <source>Save as...</source>
        <translation>Speichern unter...</translation>
    </message>
    <message>
        <source>Save the parameter set to a file you choose</source>
        <translation>Den Parametersatz in einer Datei Ihrer Wahl speichern</translation>
    </message>
</context>
</TS>
