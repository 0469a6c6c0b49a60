<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="nl">
<context>
    <name>Help</name>
    <message>
        <source>Help</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Over</translation>
    </message>
    <message>
        <source>The user guide (F1)</source>
        <translation>De gebruikershandleiding (F1)</translation>
    </message>
    <message>
        <source>Version and licences</source>
        <translation>Versie en licenties</translation>
    </message>
    <message>
        <source>The user guide is not installed.</source>
        <translation>De gebruikershandleiding is niet geïnstalleerd.</translation>
    </message>
    <message>
        <source>Looked for:</source>
        <translation>Gezocht naar:</translation>
    </message>
    <message>
        <source>The system&apos;s browser did not open the user guide:</source>
        <translation>De browser van het systeem heeft de gebruikershandleiding niet geopend:</translation>
    </message>
    <message>
        <source>MR561Ci downloader</source>
        <translation>MR561Ci downloader</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Versie %1</translation>
    </message>
    <message>
        <source>Libraries shipped with the program and their licences:</source>
        <translation>Meegeleverde bibliotheken en hun licenties:</translation>
    </message>
    <message>
        <source>public domain</source>
        <translation>publiek domein</translation>
    </message>
    <message>
        <source>The licence texts: %1</source>
        <translation>De licentieteksten: %1</translation>
    </message>
    <message>
        <source>The support file could not be written:</source>
        <translation>Het ondersteuningsbestand kon niet worden geschreven:</translation>
    </message>
    <message>
        <source>The support file is written:</source>
        <translation>Het ondersteuningsbestand is geschreven:</translation>
    </message>
    <message>
        <source>Passwords and keys are masked; it holds the last backup of each module&apos;s parameter set. Mail it to the service desk.</source>
        <translation>Wachtwoorden en sleutels zijn gemaskeerd; het bevat de laatste back-up van de parameterset van elke module. Mail het naar de servicedesk.</translation>
    </message>
    <message>
        <source>Passwords and keys are masked; it holds no parameter set. Mail it to the service desk.</source>
        <translation>Wachtwoorden en sleutels zijn gemaskeerd; het bevat geen parameterset. Mail het naar de servicedesk.</translation>
    </message>
    <message>
        <source>Save a support file...</source>
        <translation>Ondersteuningsbestand opslaan...</translation>
    </message>
    <message>
        <source>include the last backups (parameter sets)</source>
        <translation>de laatste back-ups meesturen (parametersets)</translation>
    </message>
</context>
<context>
    <name>Messages</name>
    <message>
        <source>Reports of earlier programmings wait for %1, the web service they were made for.</source>
        <translation>Rapporten van eerdere programmeringen wachten op %1, de webdienst waarvoor ze gemaakt zijn.</translation>
    </message>
    <message>
        <source>The settings now name %1.</source>
        <translation>De instellingen noemen nu %1.</translation>
    </message>
    <message>
        <source>Send them to %1 instead?</source>
        <translation>Ze in plaats daarvan naar %1 sturen?</translation>
    </message>
    <message>
        <source> Yes: Send them there now.</source>
        <translation> Ja: Ze nu daarheen sturen.</translation>
    </message>
    <message>
        <source> No: Keep them for the service they were made for.</source>
        <translation> Nee: Ze bewaren voor de dienst waarvoor ze gemaakt zijn.</translation>
    </message>
    <message>
        <source>Reports for another web service</source>
        <translation>Rapporten voor een andere webdienst</translation>
    </message>
    <message>
        <source>programming</source>
        <translation>programmering</translation>
    </message>
    <message>
        <source>write</source>
        <translation>schrijven</translation>
    </message>
    <message>
        <source>restore</source>
        <translation>herstel</translation>
    </message>
    <message>
        <source>module write</source>
        <translation>module schrijven</translation>
    </message>
    <message>
        <source>tuning</source>
        <translation>afstelling</translation>
    </message>
    <message>
        <source>%1 cannot be written (disk full): nothing was written to the module. Free space in %2, then try again.</source>
        <translation>%1 kan niet worden geschreven (schijf vol): er is niets naar de module geschreven. Maak ruimte vrij in %2 en probeer het opnieuw.</translation>
    </message>
    <message>
        <source>%1 cannot be written (read-only): nothing was written to the module. Make %2 writable, then try again.</source>
        <translation>%1 kan niet worden geschreven (alleen-lezen): er is niets naar de module geschreven. Maak %2 beschrijfbaar en probeer het opnieuw.</translation>
    </message>
    <message>
        <source>%1 cannot be written (held by another program): nothing was written to the module. Close the program that holds %2, then try again.</source>
        <translation>%1 kan niet worden geschreven (bezet door een ander programma): er is niets naar de module geschreven. Sluit het programma dat %2 bezet houdt en probeer het opnieuw.</translation>
    </message>
    <message>
        <source>%1 cannot be written: nothing was written to the module. Check %2, then try again.</source>
        <translation>%1 kan niet worden geschreven: er is niets naar de module geschreven. Controleer %2 en probeer het opnieuw.</translation>
    </message>
    <message>
        <source>The history</source>
        <translation>De historie</translation>
    </message>
    <message>
        <source>The backup of the module&apos;s set</source>
        <translation>De back-up van de parameterset van de module</translation>
    </message>
    <message>
        <source>Checked after an unconfirmed write (%1: %2): the module holds the new parameter set.</source>
        <translation>Gecontroleerd na een onbevestigde schrijfactie (%1: %2): de module bevat de nieuwe parameterset.</translation>
    </message>
    <message>
        <source>Checked after an unconfirmed write (%1: %2): the module still holds its earlier parameter set; the write did not take, do it again.</source>
        <translation>Gecontroleerd na een onbevestigde schrijfactie (%1: %2): de module bevat nog zijn vorige parameterset; het schrijven is niet gelukt, doe het opnieuw.</translation>
    </message>
    <message>
        <source>Checked after an unconfirmed write (%1: %2): the module holds neither the new nor its earlier parameter set; read it (Edit, Read) before the car is driven.</source>
        <translation>Gecontroleerd na een onbevestigde schrijfactie (%1: %2): de module bevat noch de nieuwe noch zijn vorige parameterset; lees hem (Bewerken, Lezen) voordat met de auto wordt gereden.</translation>
    </message>
    <message>
        <source>Not confirmed: the module fell silent after the new set was sent, so it may hold the new set or its earlier one. Check the cable and the power, then connect again: the program then checks the module and says what it holds.</source>
        <translation>Niet bevestigd: de module zweeg nadat de nieuwe set was verzonden, dus hij kan de nieuwe of de vorige set bevatten. Controleer de kabel en de voeding en maak opnieuw verbinding: het programma controleert dan de module en meldt wat hij bevat.</translation>
    </message>
    <message>
        <source>Checking the module&apos;s last write</source>
        <translation>Laatste schrijfactie van de module controleren</translation>
    </message>
    <message>
        <source>Catalogue incomplete:</source>
        <translation>Catalogus onvolledig:</translation>
    </message>
    <message>
        <source>Lists refreshed - catalogue incomplete:</source>
        <translation>Lijsten vernieuwd - catalogus onvolledig:</translation>
    </message>
    <message>
        <source>Invalid user, input again</source>
        <translation>Ongeldige gebruiker, opnieuw invoeren</translation>
    </message>
    <message>
        <source>INFO</source>
        <translation>INFO</translation>
    </message>
    <message>
        <source>Loading the car&apos;s parameter set</source>
        <translation>Parameterset van de auto wordt geladen</translation>
    </message>
    <message>
        <source>Download SVT Success</source>
        <translation>SVT gedownload</translation>
    </message>
    <message>
        <source>Do you want to program another unit?</source>
        <translation>Wilt u nog een unit programmeren?</translation>
    </message>
    <message>
        <source>Same car model?</source>
        <translation>Hetzelfde automodel?</translation>
    </message>
    <message>
        <source>Programming</source>
        <translation>Programmeer</translation>
    </message>
    <message>
        <source>Confirm Model</source>
        <translation>Bevestigen</translation>
    </message>
    <message>
        <source>CANCEL</source>
        <translation>GEANNULEERD</translation>
    </message>
    <message>
        <source>Connecting to the module</source>
        <translation>Verbinden met de module</translation>
    </message>
    <message>
        <source>Device error</source>
        <translation>Apparaatfout</translation>
    </message>
    <message>
        <source>Reading the programming record</source>
        <translation>Programmeerrecord wordt gelezen</translation>
    </message>
    <message>
        <source>Programming the module</source>
        <translation>Module wordt geprogrammeerd</translation>
    </message>
    <message>
        <source>Get CAN</source>
        <translation>CAN ophalen</translation>
    </message>
    <message>
        <source>Writing the programming record</source>
        <translation>Programmeerrecord wordt geschreven</translation>
    </message>
    <message>
        <source>Successfully programmming</source>
        <translation>Met succes geprogrammeerd</translation>
    </message>
    <message>
        <source>Successfully programm, make sure learn pedal before operation</source>
        <translation>Geprogrammeerd; pedaal inleren vóór gebruik</translation>
    </message>
    <message>
        <source>Asking for the instruction</source>
        <translation>Handleiding wordt opgevraagd</translation>
    </message>
    <message>
        <source>Get instruction</source>
        <translation>Handleiding</translation>
    </message>
    <message>
        <source>Not found</source>
        <translation>Niet gevonden</translation>
    </message>
    <message>
        <source>Link</source>
        <translation>Link</translation>
    </message>
    <message>
        <source>Logout</source>
        <translation>Afmelden</translation>
    </message>
    <message>
        <source>Successfully programmming
Please learn pedal before operation!</source>
        <translation>Met succes geprogrammeerd
Leer het pedaal in vóór gebruik!</translation>
    </message>
    <message>
        <source>Pedal Warning</source>
        <translation>Pedaalwaarschuwing</translation>
    </message>
    <message>
        <source>Instruction</source>
        <translation>Handleiding</translation>
    </message>
    <message>
        <source> Select manufacturer and car model before get instruction </source>
        <translation> Kies merk en model voordat u de handleiding opvraagt </translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fout</translation>
    </message>
    <message>
        <source>Select car to program

1: Select manufacture

2: Select car model</source>
        <translation>Kies de auto om te programmeren

1: Kies het merk

2: Kies het model</translation>
    </message>
    <message>
        <source> Select the manufacture and car model before programming </source>
        <translation> Kies merk en model vóór het programmeren </translation>
    </message>
    <message>
        <source>Confirm selection</source>
        <translation>Keuze bevestigen</translation>
    </message>
    <message>
        <source>Device Error:%1 Try again?</source>
        <translation>Apparaatfout: %1 Opnieuw proberen?</translation>
    </message>
    <message>
        <source>Error: %1</source>
        <translation>Fout: %1</translation>
    </message>
    <message>
        <source>Could not save %1</source>
        <translation>Kan %1 niet opslaan</translation>
    </message>
    <message>
        <source>Successfully (%1)write Prgramming Information:%2</source>
        <translation>Programmeerinformatie geschreven (%1): %2</translation>
    </message>
    <message>
        <source>%1(Fail:%2): Write Prgramming Information</source>
        <translation>%1 (Fout %2): programmeerinformatie schrijven</translation>
    </message>
    <message>
        <source>%1 (Fail:%2)</source>
        <translation>%1 (Fout %2)</translation>
    </message>
    <message>
        <source>%1(Fail:%2)</source>
        <translation>%1 (Fout %2)</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a valid integer value</source>
        <translation>&apos;%1&apos; is geen geldig geheel getal</translation>
    </message>
    <message>
        <source>Edit :%1</source>
        <translation>Bewerken: %1</translation>
    </message>
    <message>
        <source>(%1)</source>
        <translation>(%1)</translation>
    </message>
    <message>
        <source>Programming </source>
        <translation>Programmeren </translation>
    </message>
    <message>
        <source>Get instruction </source>
        <translation>Handleiding ophalen </translation>
    </message>
    <message>
        <source>Web server error, try again?</source>
        <translation>Fout van de webserver, opnieuw proberen?</translation>
    </message>
    <message>
        <source>Make sure the internet accessible.</source>
        <translation>Controleer de internetverbinding.</translation>
    </message>
    <message>
        <source> Yes: Retry</source>
        <translation> Ja: Opnieuw</translation>
    </message>
    <message>
        <source> No: Maintain SVT only.</source>
        <translation> Nee: Alleen SVT beheren.</translation>
    </message>
    <message>
        <source> No: Exit this program.</source>
        <translation> Nee: Programma afsluiten.</translation>
    </message>
    <message>
        <source> No: Keep the lists as they are.</source>
        <translation> Nee: Lijsten ongewijzigd laten.</translation>
    </message>
    <message>
        <source> *Make sure MR561Ci module linking to this computer.* </source>
        <translation> *Controleer of de MR561Ci-module met deze computer verbonden is.* </translation>
    </message>
    <message>
        <source>Asking the web service</source>
        <translation>Webdienst wordt geraadpleegd</translation>
    </message>
    <message>
        <source>Server link</source>
        <translation>Server</translation>
    </message>
    <message>
        <source>Reading the parameter set</source>
        <translation>Parameterset wordt gelezen</translation>
    </message>
    <message>
        <source>Error load from ECU</source>
        <translation>Fout bij lezen uit de module</translation>
    </message>
    <message>
        <source>MR561Ci CAN downloader</source>
        <translation>MR561Ci CAN-downloader</translation>
    </message>
    <message>
        <source>There is no data link driver present
 Would you like to install the driver?</source>
        <translation>Er is geen stuurprogramma voor de datakabel
 Wilt u het stuurprogramma installeren?</translation>
    </message>
    <message>
        <source>Scanning parameter sets</source>
        <translation>Parametersets worden gecontroleerd</translation>
    </message>
    <message>
        <source>Scanning CAN data</source>
        <translation>CAN-gegevens worden gecontroleerd</translation>
    </message>
    <message>
        <source>Error Report</source>
        <translation>Foutmelding</translation>
    </message>
    <message>
        <source>NA</source>
        <translation>n.v.t.</translation>
    </message>
    <message>
        <source>Command module key is hold over 20 seconds</source>
        <translation>Toets van de bediening langer dan 20 seconden ingedrukt</translation>
    </message>
    <message>
        <source>Acceleration speed is over 9 Km/hr</source>
        <translation>Acceleratie boven 9 km/h</translation>
    </message>
    <message>
        <source>Speed drops down below 33 Km/hr</source>
        <translation>Snelheid zakt onder 33 km/h</translation>
    </message>
    <message>
        <source>Speed runs up over 250 Km/hr</source>
        <translation>Snelheid stijgt boven 250 km/h</translation>
    </message>
    <message>
        <source>Speed drops down below 75% set speed</source>
        <translation>Snelheid zakt onder 75% van de ingestelde snelheid</translation>
    </message>
    <message>
        <source>Speed runs up over 150% set speed</source>
        <translation>Snelheid stijgt boven 150% van de ingestelde snelheid</translation>
    </message>
    <message>
        <source>Pedal signals error</source>
        <translation>Fout in de pedaalsignalen</translation>
    </message>
    <message>
        <source>RPM increase abnormally</source>
        <translation>Toerental stijgt abnormaal</translation>
    </message>
    <message>
        <source>Pedal voltage too high</source>
        <translation>Pedaalspanning te hoog</translation>
    </message>
    <message>
        <source>Pedal voltage too low</source>
        <translation>Pedaalspanning te laag</translation>
    </message>
    <message>
        <source>Software clutch reason 1</source>
        <translation>Softwarekoppeling reden 1</translation>
    </message>
    <message>
        <source>Software clutch reason 2</source>
        <translation>Softwarekoppeling reden 2</translation>
    </message>
    <message>
        <source>Software clutch reason 3</source>
        <translation>Softwarekoppeling reden 3</translation>
    </message>
    <message>
        <source>Software clutch reason 4</source>
        <translation>Softwarekoppeling reden 4</translation>
    </message>
    <message>
        <source>Software clutch reason 5</source>
        <translation>Softwarekoppeling reden 5</translation>
    </message>
    <message>
        <source>Software clutch reason 6</source>
        <translation>Softwarekoppeling reden 6</translation>
    </message>
    <message>
        <source> Edit SVT </source>
        <translation> SVT bewerken </translation>
    </message>
    <message>
        <source>Override CAN?</source>
        <translation>CAN overschrijven?</translation>
    </message>
    <message>
        <source>Incorrect file</source>
        <translation>Onjuist bestand</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Waarschuwing</translation>
    </message>
    <message>
        <source>Do you want to override CAN data?</source>
        <translation>Wilt u de CAN-gegevens overschrijven?</translation>
    </message>
    <message>
        <source>CONFIRM</source>
        <translation>BEVESTIGEN</translation>
    </message>
    <message>
        <source>Already exists! Overwrite?</source>
        <translation>Bestaat al! Overschrijven?</translation>
    </message>
    <message>
        <source>Confirm override</source>
        <translation>Overschrijven bevestigen</translation>
    </message>
    <message>
        <source>Done:</source>
        <translation>Klaar:</translation>
    </message>
    <message>
        <source>Done confirm</source>
        <translation>Klaar</translation>
    </message>
    <message>
        <source> MR561Ci DOWNLOAD PROGRAM  VER:%1</source>
        <translation> MR561Ci DOWNLOADPROGRAMMA  VER:%1</translation>
    </message>
    <message>
        <source>Asking the module for its parameter set</source>
        <translation>Parameterset van de module wordt gelezen</translation>
    </message>
    <message>
        <source>Local Web is not accessible!</source>
        <translation>Lokale web onbereikbaar!</translation>
    </message>
    <message>
        <source>MR561Ci not found%1</source>
        <translation>MR561Ci niet gevonden%1</translation>
    </message>
    <message>
        <source>Please install the device!%1</source>
        <translation>Installeer het apparaat!%1</translation>
    </message>
    <message>
        <source>CAN&apos;t load CAN data%1</source>
        <translation>CAN-gegevens niet geladen%1</translation>
    </message>
    <message>
        <source>Not exists in server.%1</source>
        <translation>Niet op de server.%1</translation>
    </message>
    <message>
        <source>Local Web is not accessible!%1</source>
        <translation>Lokale web onbereikbaar!%1</translation>
    </message>
    <message>
        <source>Write SVT Error: the module did not keep the parameter set</source>
        <translation>SVT-schrijffout: de module heeft de parameterset niet behouden</translation>
    </message>
    <message>
        <source>Write SVT Error: the module&apos;s parameter set could not be kept first:</source>
        <translation>SVT-schrijffout: de parameterset van de module kon niet eerst worden bewaard:</translation>
    </message>
    <message>
        <source>nothing was written to the module: it keeps its parameter set</source>
        <translation>er is niets naar de module geschreven: die behoudt zijn parameterset</translation>
    </message>
    <message>
        <source>the module cannot be asked which parameter set it holds</source>
        <translation>de module kan niet worden gevraagd welke parameterset hij bevat</translation>
    </message>
    <message>
        <source>the module holds the new parameter set</source>
        <translation>de module bevat de nieuwe parameterset</translation>
    </message>
    <message>
        <source>the module still holds its previous parameter set</source>
        <translation>de module bevat nog zijn vorige parameterset</translation>
    </message>
    <message>
        <source>the module holds neither the new nor its previous parameter set</source>
        <translation>de module bevat noch de nieuwe noch zijn vorige parameterset</translation>
    </message>
    <message>
        <source>the module does not hold the new parameter set</source>
        <translation>de module bevat de nieuwe parameterset niet</translation>
    </message>
    <message>
        <source>backup of its earlier set:</source>
        <translation>reservekopie van de vorige set:</translation>
    </message>
    <message>
        <source>programming record not updated:</source>
        <translation>programmeerregistratie niet bijgewerkt:</translation>
    </message>
    <message>
        <source>it could not be read first</source>
        <translation>die kon niet eerst worden gelezen</translation>
    </message>
    <message>
        <source>the module did not confirm it</source>
        <translation>de module heeft die niet bevestigd</translation>
    </message>
    <message>
        <source>keeps no record</source>
        <translation>houdt geen registratie bij</translation>
    </message>
    <message>
        <source>Trouble codes not cleared:</source>
        <translation>Foutcodes niet gewist:</translation>
    </message>
    <message>
        <source>cannot clear them; nothing was sent.</source>
        <translation>kan ze niet wissen; er is niets verzonden.</translation>
    </message>
    <message>
        <source>the module did not confirm the cleared counters</source>
        <translation>de module heeft de gewiste tellers niet bevestigd</translation>
    </message>
    <message>
        <source>Trouble codes not read:</source>
        <translation>Foutcodes niet gelezen:</translation>
    </message>
    <message>
        <source>The list shows the counters as they were last read.</source>
        <translation>De lijst toont de tellers van de laatste keer lezen.</translation>
    </message>
    <message>
        <source>The scan stopped:</source>
        <translation>De scan is gestopt:</translation>
    </message>
    <message>
        <source>Write SVT Error: the write was acknowledged but not verified: the module did not answer the read-back</source>
        <translation>SVT-schrijffout: het schrijven is bevestigd maar niet gecontroleerd: de module antwoordde niet op het teruglezen</translation>
    </message>
    <message>
        <source>Enter your dealer name.</source>
        <translation>Voer uw dealernaam in.</translation>
    </message>
    <message>
        <source>Parameter set written and read back</source>
        <translation>Parameterset geschreven en teruggelezen</translation>
    </message>
    <message>
        <source>Parameter set written</source>
        <translation>Parameterset geschreven</translation>
    </message>
    <message>
        <source>Settings...</source>
        <translation>Instellingen...</translation>
    </message>
    <message>
        <source>Parameter set written and read back; backup: %1</source>
        <translation>Parameterset geschreven en teruggelezen; reservekopie: %1</translation>
    </message>
    <message>
        <source>Parameter set written; backup: %1</source>
        <translation>Parameterset geschreven; reservekopie: %1</translation>
    </message>
    <message>
        <source>Parameter set saved as %1</source>
        <translation>Parameterset opgeslagen als %1</translation>
    </message>
    <message>
        <source>Lists refreshed</source>
        <translation>Lijsten vernieuwd</translation>
    </message>
    <message>
        <source> Settings...: check the web service address.</source>
        <translation> Instellingen...: controleer het adres van de webdienst.</translation>
    </message>
    <message>
        <source>Sending the reports that wait for the web service</source>
        <translation>De wachtende rapporten gaan naar de webdienst</translation>
    </message>
    <message>
        <source>report waiting: the web service could not take the completion report; it is kept and sent later</source>
        <translation>rapport wacht: de webdienst kon het voltooiingsrapport niet aannemen; het wordt bewaard en later verzonden</translation>
    </message>
    <message>
        <source>the report could not be kept to send later:</source>
        <translation>het rapport kon niet worden bewaard om later te verzenden:</translation>
    </message>
    <message>
        <source>%1 programmed.</source>
        <translation>%1 geprogrammeerd.</translation>
    </message>
    <message>
        <source>%1 programmed. Learn the pedal before use.</source>
        <translation>%1 geprogrammeerd. Leer het pedaal in vóór gebruik.</translation>
    </message>
    <message>
        <source>%1 programmed. The web service was not told yet: it will be told when it is back.</source>
        <translation>%1 geprogrammeerd. De webdienst weet het nog niet: die wordt ingelicht zodra hij terug is.</translation>
    </message>
    <message>
        <source>Not programmed: the web service refused the car (%1). Choose the car again or ask the service.</source>
        <translation>Niet geprogrammeerd: de webdienst heeft het voertuig geweigerd (%1). Kies het voertuig opnieuw of vraag het de dienst.</translation>
    </message>
    <message>
        <source>Ports tried: %1</source>
        <translation>Geprobeerde poorten: %1</translation>
    </message>
    <message>
        <source>Not programmed: the module did not answer. Check the cable, the ignition and the power, then press Programming again.</source>
        <translation>Niet geprogrammeerd: de module gaf geen antwoord. Controleer de kabel, het contact en de voeding en druk dan opnieuw op Programmeer.</translation>
    </message>
    <message>
        <source>Not programmed: the web service could not be reached. Check the internet connection and the settings, then press Programming again.</source>
        <translation>Niet geprogrammeerd: de webdienst was niet bereikbaar. Controleer de internetverbinding en de instellingen en druk dan opnieuw op Programmeer.</translation>
    </message>
    <message>
        <source>Stopped during the write: see the History for what the module holds.</source>
        <translation>Gestopt tijdens het schrijven: de historie toont wat de module bevat.</translation>
    </message>
    <message>
        <source>No serial port was found.</source>
        <translation>Er is geen seriële poort gevonden.</translation>
    </message>
    <message>
        <source> Settings...: name the port of the cable.</source>
        <translation> Instellingen...: geef de poort van de kabel op.</translation>
    </message>
    <message>
        <source>No module answered, and the cable&apos;s driver (Prolific PL2303, Linux module pl2303) is not loaded.</source>
        <translation>Geen module heeft geantwoord en het stuurprogramma van de kabel (Prolific PL2303, Linux-module pl2303) is niet geladen.</translation>
    </message>
    <message>
        <source>Plug the cable in again, or load the driver with: sudo modprobe pl2303</source>
        <translation>Steek de kabel opnieuw in of laad het stuurprogramma met: sudo modprobe pl2303</translation>
    </message>
    <message>
        <source>No module answered, and the cable&apos;s driver (Prolific PL2303: ser2pl.sys / ser2pl64.sys) is not installed.</source>
        <translation>Geen module heeft geantwoord en het stuurprogramma van de kabel (Prolific PL2303: ser2pl.sys / ser2pl64.sys) is niet geïnstalleerd.</translation>
    </message>
    <message>
        <source>Install it from the cable&apos;s maker, then plug the cable in again.</source>
        <translation>Installeer het van de fabrikant van de kabel en steek de kabel dan opnieuw in.</translation>
    </message>
    <message>
        <source> Yes: start the driver installer.</source>
        <translation> Ja: het installatieprogramma van het stuurprogramma starten.</translation>
    </message>
    <message>
        <source> Retry: look for the module again.</source>
        <translation> Opnieuw: opnieuw naar de module zoeken.</translation>
    </message>
    <message>
        <source> Close: end the program.</source>
        <translation> Sluiten: het programma beëindigen.</translation>
    </message>
    <message>
        <source>The driver installer was started. When it has finished, plug the cable in again, then press OK to look for the module again.</source>
        <translation>Het installatieprogramma van het stuurprogramma is gestart. Steek de kabel opnieuw in als het klaar is en druk dan op OK om opnieuw naar de module te zoeken.</translation>
    </message>
    <message>
        <source>The program ends: no module answered. Start it again once the cable and its driver are in place.</source>
        <translation>Het programma stopt: geen module heeft geantwoord. Start het opnieuw zodra de kabel en het stuurprogramma klaar zijn.</translation>
    </message>
    <message>
        <source>%1 programmed. The web service was told at %2.</source>
        <translation>%1 geprogrammeerd. De webdienst is om %2 op de hoogte gebracht.</translation>
    </message>
    <message>
        <source>The web service was told at %1.</source>
        <translation>De webdienst is om %1 op de hoogte gebracht.</translation>
    </message>
    <message>
        <source>The instruction could not be fetched (%1): it is shown once the web service answers again (&quot;Reflash_List&quot;).</source>
        <translation>De handleiding kon niet worden opgehaald (%1): ze wordt getoond zodra de webdienst weer antwoordt („Reflash_List”).</translation>
    </message>
    <message>
        <source>Parameter set: the car&apos;s own file %1, not the web service&apos;s.</source>
        <translation>Parameterset: het eigen bestand van de auto %1, niet die van de webdienst.</translation>
    </message>
    <message>
        <source>Shown: the parameter set of the file %1</source>
        <translation>Getoond: de parameterset van het bestand %1</translation>
    </message>
    <message>
        <source>Shown: the parameter set read from the module %1</source>
        <translation>Getoond: de parameterset gelezen uit de module %1</translation>
    </message>
    <message>
        <source>Shown: the web service&apos;s parameter set for %1</source>
        <translation>Getoond: de parameterset van de webdienst voor %1</translation>
    </message>
    <message>
        <source>Shown: the car&apos;s own file %1 (it replaces the web service&apos;s set for this car)</source>
        <translation>Getoond: het eigen bestand van de auto %1 (het vervangt de set van de webdienst voor deze auto)</translation>
    </message>
    <message>
        <source>Shown: the parameter set last programmed, for %1</source>
        <translation>Getoond: de laatst geprogrammeerde parameterset, voor %1</translation>
    </message>
    <message>
        <source>Shown: the program&apos;s empty parameter set</source>
        <translation>Getoond: de lege parameterset van het programma</translation>
    </message>
    <message>
        <source>Save this parameter set as the car&apos;s own file for %1?</source>
        <translation>Deze parameterset opslaan als eigen bestand van de auto %1?</translation>
    </message>
    <message>
        <source>Every later programming of %1 then writes it instead of the web service&apos;s set (%2).</source>
        <translation>Elke latere programmering van %1 schrijft dan deze in plaats van de set van de webdienst (%2).</translation>
    </message>
    <message>
        <source>Saved as %1: every later programming of %2 writes it instead of the web service&apos;s set.</source>
        <translation>Opgeslagen als %1: elke latere programmering van %2 schrijft deze in plaats van de set van de webdienst.</translation>
    </message>
    <message>
        <source>Write the parameter set to the module %1?</source>
        <translation>De parameterset naar de module %1 schrijven?</translation>
    </message>
    <message>
        <source>Not programmed: the car&apos;s CAN data from the web service did not pass the program&apos;s check (%1). Nothing was written to the module; tell the service desk which car it was.</source>
        <translation>Niet geprogrammeerd: de CAN-gegevens van de auto van de webdienst kwamen niet door de controle van het programma (%1). Er is niets naar de module geschreven; meld de servicedesk om welke auto het gaat.</translation>
    </message>
</context>
<context>
    <name>PageBrowser</name>
    <message>
        <source>Open in browser</source>
        <translation>Openen in browser</translation>
    </message>
    <message>
        <source>only http and https addresses are shown here</source>
        <translation>hier worden alleen http- en https-adressen getoond</translation>
    </message>
    <message>
        <source>The page cannot be shown</source>
        <translation>De pagina kan niet worden getoond</translation>
    </message>
    <message>
        <source>Not opened: %1</source>
        <translation>Niet geopend: %1</translation>
    </message>
</context>
<context>
    <name>QtSpeedChart</name>
    <message>
        <source>Vehicle speed</source>
        <translation>Snelheid</translation>
    </message>
    <message>
        <source>Engine speed</source>
        <translation>Toerental</translation>
    </message>
    <message>
        <source>Throttle</source>
        <translation>Gaspedaal</translation>
    </message>
    <message>
        <source>-60 s</source>
        <translation>-60 s</translation>
    </message>
    <message>
        <source>now</source>
        <translation>nu</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>Manufacture</source>
        <translation>Merk</translation>
    </message>
    <message>
        <source>Model</source>
        <translation>Model</translation>
    </message>
    <message>
        <source>Transmission</source>
        <translation>Bak</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>Handbak</translation>
    </message>
    <message>
        <source>Automatic</source>
        <translation>Automaat</translation>
    </message>
    <message>
        <source>Programming</source>
        <translation>Programmeer</translation>
    </message>
    <message>
        <source>Program data in cruise control</source>
        <translation>Gegevens in de cruise control programmeren</translation>
    </message>
    <message>
        <source>Goback</source>
        <translation>Terug</translation>
    </message>
    <message>
        <source>Goforward</source>
        <translation>Vooruit</translation>
    </message>
    <message>
        <source>SCAN_SVT</source>
        <translation>SCAN_SVT</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Bewerken</translation>
    </message>
    <message>
        <source>Edit cruise control parameters</source>
        <translation>Cruise-controlparameters bewerken</translation>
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
        <translation>Vernieuwen</translation>
    </message>
    <message>
        <source>Select manufacturer</source>
        <translation>Kies het merk</translation>
    </message>
    <message>
        <source>Select car model</source>
        <translation>Kies het model</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Volgende</translation>
    </message>
    <message>
        <source>Checking the parameter sets of the catalogue...</source>
        <translation>Parametersets van de catalogus worden gecontroleerd...</translation>
    </message>
    <message>
        <source>Scanning the CAN data of the catalogue...</source>
        <translation>CAN-gegevens van de catalogus worden gecontroleerd...</translation>
    </message>
    <message>
        <source>History</source>
        <translation>Historie</translation>
    </message>
    <message>
        <source>What was programmed into which module</source>
        <translation>Wat in welke module is geprogrammeerd</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Instellingen</translation>
    </message>
    <message>
        <source>Web service address, serial ports, trace, language</source>
        <translation>Adres van de webdienst, seriële poorten, tracering, taal</translation>
    </message>
    <message>
        <source>The web service cannot be reached, so no car can be programmed now. &quot;Edit&quot; changes the module&apos;s parameter set; &quot;Reflash_List&quot; asks the web service again.</source>
        <translation>De webdienst is niet bereikbaar, dus er kan nu geen auto worden geprogrammeerd. &apos;Bewerken&apos; wijzigt de parameterset van de module; &apos;Vernieuwen&apos; vraagt de webdienst opnieuw.</translation>
    </message>
    <message>
        <source>Choose the manufacturer and the car model, then press &quot;Programming&quot;.</source>
        <translation>Kies het merk en het automodel en druk dan op &apos;Programmeer&apos;.</translation>
    </message>
    <message>
        <source> - &quot;Reflash_List&quot; sends them</source>
        <translation> – &apos;Vernieuwen&apos; verzendt ze</translation>
    </message>
    <message>
        <source>They are also sent at the next start, before the next programming, and by &quot;mr561ci-cli reports send&quot;.</source>
        <translation>Ze gaan ook bij de volgende start, vóór de volgende programmering en met &apos;mr561ci-cli reports send&apos;.</translation>
    </message>
    <message>
        <source>Reports of 1 programming wait for another web service - &quot;Reflash_List&quot; asks where they go</source>
        <translation>Rapporten van 1 programmering wachten op een andere webdienst - „Reflash_List” vraagt waar ze heen gaan</translation>
    </message>
    <message>
        <source>Reports of %1 programmings wait for another web service - &quot;Reflash_List&quot; asks where they go</source>
        <translation>Rapporten van %1 programmeringen wachten op een andere webdienst - „Reflash_List” vraagt waar ze heen gaan</translation>
    </message>
    <message>
        <source>Reports of 1 programming wait for the web service</source>
        <translation>Rapporten van 1 programmering wachten op de webdienst</translation>
    </message>
    <message>
        <source>Reports of %1 programmings wait for the web service</source>
        <translation>Rapporten van %1 programmeringen wachten op de webdienst</translation>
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
        <translation>Live-gegevens</translation>
    </message>
    <message>
        <source>Vehicle Speed:</source>
        <translation>Snelheid:</translation>
    </message>
    <message>
        <source>RPM:</source>
        <translation>Toerental:</translation>
    </message>
    <message>
        <source>Throttle position</source>
        <translation>Gaspedaalstand</translation>
    </message>
    <message>
        <source>Cruise Set speed</source>
        <translation>Ingestelde cruise</translation>
    </message>
    <message>
        <source>Speed limiter set speed</source>
        <translation>Ingestelde begrenzer</translation>
    </message>
    <message>
        <source>Last Error Code:</source>
        <translation>Laatste foutcode:</translation>
    </message>
    <message>
        <source>Inputs</source>
        <translation>Ingangen</translation>
    </message>
    <message>
        <source>IGN on</source>
        <translation>Contact aan</translation>
    </message>
    <message>
        <source>CM on/off</source>
        <translation>BD aan/uit</translation>
    </message>
    <message>
        <source>CM set</source>
        <translation>BD set</translation>
    </message>
    <message>
        <source>CM M1</source>
        <translation>BD M1</translation>
    </message>
    <message>
        <source>Brake</source>
        <translation>Rem</translation>
    </message>
    <message>
        <source>S1</source>
        <translation>S1</translation>
    </message>
    <message>
        <source>Engage</source>
        <translation>Actief</translation>
    </message>
    <message>
        <source>CM res</source>
        <translation>BD res</translation>
    </message>
    <message>
        <source>CM M2</source>
        <translation>BD M2</translation>
    </message>
    <message>
        <source>Neutral</source>
        <translation>Neutraal</translation>
    </message>
    <message>
        <source>CM coast</source>
        <translation>BD uitrollen</translation>
    </message>
    <message>
        <source>CM M3</source>
        <translation>BD M3</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>Inschakelen</translation>
    </message>
    <message>
        <source>Read DTC</source>
        <translation>DTC lezen</translation>
    </message>
    <message>
        <source>Clear DTC</source>
        <translation>DTC wissen</translation>
    </message>
    <message>
        <source>Speed Offset</source>
        <translation>Snelheidscorrectie</translation>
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
        <translation>AFSTELLEN</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Sluiten</translation>
    </message>
    <message>
        <source>DTC list</source>
        <translation>DTC-lijst</translation>
    </message>
    <message>
        <source>DTC CODE </source>
        <translation>DTC-CODE </translation>
    </message>
    <message>
        <source>ERROR COUNT</source>
        <translation>AANTAL FOUTEN</translation>
    </message>
    <message>
        <source>Disable</source>
        <translation>Uitschakelen</translation>
    </message>
    <message>
        <source>&quot;Enable&quot; starts the live data, &quot;Disable&quot; stops it.</source>
        <translation>‘Inschakelen’ start de live-gegevens, ‘Uitschakelen’ stopt ze.</translation>
    </message>
    <message>
        <source>Record</source>
        <translation>Opnemen</translation>
    </message>
    <message>
        <source>Write every sample to a CSV file in the program folder</source>
        <translation>Elke meting naar een CSV-bestand in de programmamap schrijven</translation>
    </message>
    <message>
        <source>Save chart</source>
        <translation>Grafiek opslaan</translation>
    </message>
    <message>
        <source>Recording to %1</source>
        <translation>Opname naar %1</translation>
    </message>
    <message>
        <source>%1 samples recorded in %2</source>
        <translation>%1 metingen opgenomen in %2</translation>
    </message>
    <message>
        <source>Chart saved as %1</source>
        <translation>Grafiek opgeslagen als %1</translation>
    </message>
    <message>
        <source>Open folder</source>
        <translation>Map openen</translation>
    </message>
    <message>
        <source>Show the folder of this file in the file manager</source>
        <translation>De map van dit bestand in bestandsbeheer tonen</translation>
    </message>
    <message>
        <source>Module ID %1</source>
        <translation>Module-ID %1</translation>
    </message>
    <message>
        <source>Could not open the folder %1 in a file manager</source>
        <translation>De map %1 kon niet in een bestandsbeheer worden geopend</translation>
    </message>
    <message>
        <source>Save the chart as a PNG picture in the program folder</source>
        <translation>De grafiek als PNG-afbeelding in de programmamap opslaan</translation>
    </message>
</context>
<context>
    <name>TfmHistory</name>
    <message>
        <source>tuning</source>
        <translation>afstelling</translation>
    </message>
    <message>
        <source>unverified</source>
        <translation>onbevestigd</translation>
    </message>
    <message>
        <source>unfinished</source>
        <translation>onvoltooid</translation>
    </message>
    <message>
        <source>Time (local)</source>
        <translation>Tijd (lokaal)</translation>
    </message>
    <message>
        <source>The time of this PC; the CSV export keeps UTC</source>
        <translation>De tijd van deze pc; de CSV-export houdt UTC aan</translation>
    </message>
    <message>
        <source>Action</source>
        <translation>Actie</translation>
    </message>
    <message>
        <source>Module ID</source>
        <translation>Module-ID</translation>
    </message>
    <message>
        <source>Firmware</source>
        <translation>Firmware</translation>
    </message>
    <message>
        <source>Car</source>
        <translation>Auto</translation>
    </message>
    <message>
        <source>Result</source>
        <translation>Resultaat</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fout</translation>
    </message>
    <message>
        <source>Backup</source>
        <translation>Back-up</translation>
    </message>
    <message>
        <source>History</source>
        <translation>Historie</translation>
    </message>
    <message>
        <source>Module ID:</source>
        <translation>Module-ID:</translation>
    </message>
    <message>
        <source>Car:</source>
        <translation>Auto:</translation>
    </message>
    <message>
        <source>Export CSV</source>
        <translation>CSV exporteren</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Sluiten</translation>
    </message>
    <message>
        <source>Cannot read %1</source>
        <translation>%1 kan niet worden gelezen</translation>
    </message>
    <message>
        <source>Could not save %1</source>
        <translation>Kan %1 niet opslaan</translation>
    </message>
    <message>
        <source>programming</source>
        <translation>programmering</translation>
    </message>
    <message>
        <source>write</source>
        <translation>schrijven</translation>
    </message>
    <message>
        <source>restore</source>
        <translation>herstel</translation>
    </message>
    <message>
        <source>module write</source>
        <translation>module schrijven</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Gelukt</translation>
    </message>
    <message>
        <source>FAILED</source>
        <translation>MISLUKT</translation>
    </message>
    <message numerus="yes">
        <source>%n entry</source>
        <translation>
            <numerusform>%n regel</numerusform>
            <numerusform>%n regels</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n entries</source>
        <translation>
            <numerusform>%n regel</numerusform>
            <numerusform>%n regels</numerusform>
        </translation>
    </message>
    <message>
        <source>CSV files (*.csv)</source>
        <translation>CSV-bestanden (*.csv)</translation>
    </message>
    <message numerus="yes">
        <source>%n row exported to %1</source>
        <translation>
            <numerusform>%n regel geëxporteerd naar %1</numerusform>
            <numerusform>%n regels geëxporteerd naar %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n rows exported to %1</source>
        <translation>
            <numerusform>%n regel geëxporteerd naar %1</numerusform>
            <numerusform>%n regels geëxporteerd naar %1</numerusform>
        </translation>
    </message>
    <message>
        <source>Report</source>
        <translation>Rapport</translation>
    </message>
    <message>
        <source>report waiting</source>
        <translation>rapport wacht</translation>
    </message>
    <message>
        <source>report held until the write is checked</source>
        <translation>rapport vastgehouden tot het schrijven is gecontroleerd</translation>
    </message>
    <message>
        <source>reported later at %1</source>
        <translation>later gemeld om %1</translation>
    </message>
    <message>
        <source>refused by the web service: %1</source>
        <translation>geweigerd door de webdienst: %1</translation>
    </message>
    <message>
        <source>Instruction</source>
        <translation>Handleiding</translation>
    </message>
    <message>
        <source>The installation instruction of the chosen row&apos;s car</source>
        <translation>De inbouwhandleiding van de auto van de gekozen regel</translation>
    </message>
</context>
<context>
    <name>TfmLogin</name>
    <message>
        <source>CustomerID Installation</source>
        <translation>Klantnummer instellen</translation>
    </message>
    <message>
        <source>Name: </source>
        <translation>Naam: </translation>
    </message>
    <message>
        <source>PWD:</source>
        <translation>WW:</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>Inloggen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuleren</translation>
    </message>
    <message>
        <source>Cancel (Esc): end without logging in</source>
        <translation>Annuleren (Esc): stoppen zonder aan te melden</translation>
    </message>
</context>
<context>
    <name>TfmSettings</name>
    <message>
        <source>Settings</source>
        <translation>Instellingen</translation>
    </message>
    <message>
        <source>Web service address:</source>
        <translation>Adres van de webdienst:</translation>
    </message>
    <message>
        <source>Test</source>
        <translation>Testen</translation>
    </message>
    <message>
        <source>Ask the web service for its version</source>
        <translation>De webdienst naar zijn versie vragen</translation>
    </message>
    <message>
        <source>Customer pages:</source>
        <translation>Klantpagina&apos;s:</translation>
    </message>
    <message>
        <source>Download page:</source>
        <translation>Downloadpagina:</translation>
    </message>
    <message>
        <source>CA file:</source>
        <translation>CA-bestand:</translation>
    </message>
    <message>
        <source>Only for a web service with its own certificate authority (https)</source>
        <translation>Alleen voor een webdienst met een eigen certificaatautoriteit (https)</translation>
    </message>
    <message>
        <source>Serial ports to try first, separated by ;</source>
        <translation>Seriële poorten die eerst geprobeerd worden, gescheiden door ;</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Toevoegen</translation>
    </message>
    <message>
        <source>Serial ports:</source>
        <translation>Seriële poorten:</translation>
    </message>
    <message>
        <source>Write the trace file (ProgressBarImp.txt)</source>
        <translation>Het traceerbestand schrijven (ProgressBarImp.txt)</translation>
    </message>
    <message>
        <source>Language:</source>
        <translation>Taal:</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Opslaan</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuleren</translation>
    </message>
    <message>
        <source>Not a web service address: %1</source>
        <translation>Geen adres van een webdienst: %1</translation>
    </message>
    <message>
        <source>Asking the web service …</source>
        <translation>De webdienst wordt gevraagd …</translation>
    </message>
    <message>
        <source>The web service answered: version %1</source>
        <translation>De webdienst heeft geantwoord: versie %1</translation>
    </message>
    <message>
        <source>The web service did not answer: %1</source>
        <translation>De webdienst heeft niet geantwoord: %1</translation>
    </message>
    <message>
        <source>Nothing was saved: %1</source>
        <translation>Er is niets opgeslagen: %1</translation>
    </message>
    <message>
        <source>The web service, the customer pages and the download page were on one host. Move the others along?

%1</source>
        <translation>De webdienst, de klantpagina&apos;s en de downloadpagina stonden op één host. De andere meeverplaatsen?

%1</translation>
    </message>
</context>
<context>
    <name>TfrmSVT</name>
    <message>
        <source>Cruise Control only</source>
        <translation>Alleen cruise control</translation>
    </message>
    <message>
        <source>Cruise Control &amp; Speed Limiter</source>
        <translation>Cruise control en begrenzer</translation>
    </message>
    <message>
        <source>Edit SVT</source>
        <translation>SVT bewerken</translation>
    </message>
    <message>
        <source>Cruise Control Editor</source>
        <translation>Cruise-control-editor</translation>
    </message>
    <message>
        <source>CAN-bus parameters are not edittable</source>
        <translation>CAN-busparameters kunnen niet worden bewerkt</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Bestand</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Openen</translation>
    </message>
    <message>
        <source>Open settings on local drive</source>
        <translation>Instellingen van lokale schijf openen</translation>
    </message>
    <message>
        <source>Save Default</source>
        <translation>Als model</translation>
    </message>
    <message>
        <source>Save settings on local drive as Model</source>
        <translation>Instellingen op lokale schijf opslaan als model</translation>
    </message>
    <message>
        <source>Save Web</source>
        <translation>Naar web</translation>
    </message>
    <message>
        <source>Save settings to Web</source>
        <translation>Instellingen op het web opslaan</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Sluiten</translation>
    </message>
    <message>
        <source>Close window</source>
        <translation>Venster sluiten</translation>
    </message>
    <message>
        <source>Configuration</source>
        <translation>Configuratie</translation>
    </message>
    <message>
        <source>Fixed Speed Limit</source>
        <translation>Vaste snelheidslimiet</translation>
    </message>
    <message>
        <source>Speed Alert &apos;sound only&apos;</source>
        <translation>Waarschuwing &apos;alleen geluid&apos;</translation>
    </message>
    <message>
        <source>Fixed speed alert</source>
        <translation>Vaste waarschuwing</translation>
    </message>
    <message>
        <source>No RPM Limit</source>
        <translation>Geen toerentalgrens</translation>
    </message>
    <message>
        <source>RPM Limit</source>
        <translation>Toerentalgrens</translation>
    </message>
    <message>
        <source>Automatic Transmission</source>
        <translation>Automatische versnellingsbak</translation>
    </message>
    <message>
        <source>Manual Transmission</source>
        <translation>Handgeschakelde versnellingsbak</translation>
    </message>
    <message>
        <source>For Both Buzzer On</source>
        <translation>Zoemer voor beide</translation>
    </message>
    <message>
        <source>Speed Limiter</source>
        <translation>Begrenzer</translation>
    </message>
    <message>
        <source>Cruise Control</source>
        <translation>Cruise control</translation>
    </message>
    <message>
        <source>Both Off</source>
        <translation>Beide uit</translation>
    </message>
    <message>
        <source>Kilometer</source>
        <translation>Kilometer</translation>
    </message>
    <message>
        <source>Miles</source>
        <translation>Mijlen</translation>
    </message>
    <message>
        <source>Speed Limiter Override (kick down)</source>
        <translation>Begrenzer overbruggen (kickdown)</translation>
    </message>
    <message>
        <source>Neutral Clutch NSSF</source>
        <translation>Neutraal/koppeling NSSF</translation>
    </message>
    <message>
        <source>RPM Safety Off</source>
        <translation>Toerentalbeveiliging uit</translation>
    </message>
    <message>
        <source>Software Lock</source>
        <translation>Softwareblokkering</translation>
    </message>
    <message>
        <source>Savior</source>
        <translation>Savior</translation>
    </message>
    <message>
        <source>Function</source>
        <translation>Functie</translation>
    </message>
    <message>
        <source>Speed limit</source>
        <translation>Limiet</translation>
    </message>
    <message>
        <source>Alert speed</source>
        <translation>Alarm bij</translation>
    </message>
    <message>
        <source>RPM limit</source>
        <translation>Toerentalgrens</translation>
    </message>
    <message>
        <source>Transmission</source>
        <translation>Bak</translation>
    </message>
    <message>
        <source>Buzzer</source>
        <translation>Zoemer</translation>
    </message>
    <message>
        <source>Speed unit</source>
        <translation>Eenheid</translation>
    </message>
    <message>
        <source>Init</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Gain</source>
        <translation>Versterking</translation>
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
        <translation>Pedaal</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Normaal</translation>
    </message>
    <message>
        <source>Tri-wire</source>
        <translation>Driedraads</translation>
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
        <translation>Schakelaar_Hi</translation>
    </message>
    <message>
        <source>Switch_Lo</source>
        <translation>Schakelaar_Lo</translation>
    </message>
    <message>
        <source>CAN</source>
        <translation>CAN</translation>
    </message>
    <message>
        <source>Speed</source>
        <translation>Snelheid</translation>
    </message>
    <message>
        <source>RPM</source>
        <translation>Toerental</translation>
    </message>
    <message>
        <source>Brake</source>
        <translation>Rem</translation>
    </message>
    <message>
        <source>Neutral / Clutch</source>
        <translation>Neutraal / koppeling</translation>
    </message>
    <message>
        <source>Programmer</source>
        <translation>Programmering</translation>
    </message>
    <message>
        <source>Read</source>
        <translation>Lezen</translation>
    </message>
    <message>
        <source>Load settings from ECU</source>
        <translation>Instellingen uit de module laden</translation>
    </message>
    <message>
        <source>Write</source>
        <translation>Schrijven</translation>
    </message>
    <message>
        <source>Read Web</source>
        <translation>Van web</translation>
    </message>
    <message>
        <source>Load settings from Web</source>
        <translation>Instellingen van het web laden</translation>
    </message>
    <message>
        <source>ReConnect</source>
        <translation>Opnieuw verbinden</translation>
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
        <translation>Bediening</translation>
    </message>
    <message>
        <source>OEM Type</source>
        <translation>Origineel (OEM)</translation>
    </message>
    <message>
        <source>Standard</source>
        <translation>Standaard</translation>
    </message>
    <message>
        <source>Toggle</source>
        <translation>Schakelaar</translation>
    </message>
    <message>
        <source>Momentary</source>
        <translation>Drukknop</translation>
    </message>
    <message>
        <source>Tap Step:</source>
        <translation>Stap per tik:</translation>
    </message>
    <message>
        <source>Button configuration</source>
        <translation>Knopconfiguratie</translation>
    </message>
    <message>
        <source>ON/OFF switch type</source>
        <translation>Type AAN/UIT-schakelaar</translation>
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
        <translation>Overige</translation>
    </message>
    <message>
        <source>Ix20</source>
        <translation>Ix20</translation>
    </message>
    <message>
        <source>Command module</source>
        <translation>Bediening</translation>
    </message>
    <message>
        <source>Cruise control </source>
        <translation>Cruise control </translation>
    </message>
    <message>
        <source>Speed limiter</source>
        <translation>Begrenzer</translation>
    </message>
    <message>
        <source>OEM type</source>
        <translation>Origineel</translation>
    </message>
    <message>
        <source>Low speed limiter</source>
        <translation>Begrenzer lage snelheid</translation>
    </message>
    <message>
        <source>Speed limiter only</source>
        <translation>Alleen begrenzer</translation>
    </message>
    <message>
        <source>Save as...</source>
        <translation>Opslaan als...</translation>
    </message>
    <message>
        <source>Save the parameter set to a file you choose</source>
        <translation>De parameterset opslaan in een bestand naar keuze</translation>
    </message>
</context>
</TS>
