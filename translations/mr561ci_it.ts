<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it">
<context>
    <name>Help</name>
    <message>
        <source>Help</source>
        <translation>Guida</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>The user guide (F1)</source>
        <translation>La guida per l&apos;utente (F1)</translation>
    </message>
    <message>
        <source>Version and licences</source>
        <translation>Versione e licenze</translation>
    </message>
    <message>
        <source>The user guide is not installed.</source>
        <translation>La guida per l&apos;utente non è installata.</translation>
    </message>
    <message>
        <source>Looked for:</source>
        <translation>File cercati:</translation>
    </message>
    <message>
        <source>The system&apos;s browser did not open the user guide:</source>
        <translation>Il browser del sistema non ha aperto la guida per l&apos;utente:</translation>
    </message>
    <message>
        <source>MR561Ci downloader</source>
        <translation>MR561Ci downloader</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Versione %1</translation>
    </message>
    <message>
        <source>Libraries shipped with the program and their licences:</source>
        <translation>Librerie fornite con il programma e le loro licenze:</translation>
    </message>
    <message>
        <source>public domain</source>
        <translation>pubblico dominio</translation>
    </message>
    <message>
        <source>The licence texts: %1</source>
        <translation>I testi delle licenze: %1</translation>
    </message>
    <message>
        <source>The support file could not be written:</source>
        <translation>Non è stato possibile scrivere il file di assistenza:</translation>
    </message>
    <message>
        <source>The support file is written:</source>
        <translation>Il file di assistenza è stato scritto:</translation>
    </message>
    <message>
        <source>Passwords and keys are masked; it holds the last backup of each module&apos;s parameter set. Mail it to the service desk.</source>
        <translation>Password e chiavi sono mascherate; contiene l&apos;ultimo backup del set di parametri di ogni modulo. Inviarlo all&apos;assistenza.</translation>
    </message>
    <message>
        <source>Passwords and keys are masked; it holds no parameter set. Mail it to the service desk.</source>
        <translation>Password e chiavi sono mascherate; non contiene alcun set di parametri. Inviarlo all&apos;assistenza.</translation>
    </message>
    <message>
        <source>Save a support file...</source>
        <translation>Salva un file di assistenza...</translation>
    </message>
    <message>
        <source>include the last backups (parameter sets)</source>
        <translation>includere gli ultimi backup (set di parametri)</translation>
    </message>
</context>
<context>
    <name>Messages</name>
    <message>
        <source>Reports of earlier programmings wait for %1, the web service they were made for.</source>
        <translation>I rapporti di programmazioni precedenti attendono %1, il servizio web per cui sono stati creati.</translation>
    </message>
    <message>
        <source>The settings now name %1.</source>
        <translation>Le impostazioni indicano ora %1.</translation>
    </message>
    <message>
        <source>Send them to %1 instead?</source>
        <translation>Inviarli invece a %1?</translation>
    </message>
    <message>
        <source> Yes: Send them there now.</source>
        <translation> Sì: Inviarli lì adesso.</translation>
    </message>
    <message>
        <source> No: Keep them for the service they were made for.</source>
        <translation> No: Conservarli per il servizio per cui sono stati creati.</translation>
    </message>
    <message>
        <source>Reports for another web service</source>
        <translation>Rapporti per un altro servizio web</translation>
    </message>
    <message>
        <source>programming</source>
        <translation>programmazione</translation>
    </message>
    <message>
        <source>write</source>
        <translation>scrittura</translation>
    </message>
    <message>
        <source>restore</source>
        <translation>ripristino</translation>
    </message>
    <message>
        <source>module write</source>
        <translation>scrittura del modulo</translation>
    </message>
    <message>
        <source>tuning</source>
        <translation>regolazione</translation>
    </message>
    <message>
        <source>%1 cannot be written (disk full): nothing was written to the module. Free space in %2, then try again.</source>
        <translation>Impossibile scrivere %1 (disco pieno): nel modulo non è stato scritto nulla. Liberare spazio in %2, poi riprovare.</translation>
    </message>
    <message>
        <source>%1 cannot be written (read-only): nothing was written to the module. Make %2 writable, then try again.</source>
        <translation>Impossibile scrivere %1 (sola lettura): nel modulo non è stato scritto nulla. Rendere scrivibile %2, poi riprovare.</translation>
    </message>
    <message>
        <source>%1 cannot be written (held by another program): nothing was written to the module. Close the program that holds %2, then try again.</source>
        <translation>Impossibile scrivere %1 (occupato da un altro programma): nel modulo non è stato scritto nulla. Chiudere il programma che occupa %2, poi riprovare.</translation>
    </message>
    <message>
        <source>%1 cannot be written: nothing was written to the module. Check %2, then try again.</source>
        <translation>Impossibile scrivere %1: nel modulo non è stato scritto nulla. Controllare %2, poi riprovare.</translation>
    </message>
    <message>
        <source>The history</source>
        <translation>la cronologia</translation>
    </message>
    <message>
        <source>The backup of the module&apos;s set</source>
        <translation>il backup del set di parametri del modulo</translation>
    </message>
    <message>
        <source>Checked after an unconfirmed write (%1: %2): the module holds the new parameter set.</source>
        <translation>Controllato dopo una scrittura non confermata (%1: %2): il modulo contiene il nuovo set di parametri.</translation>
    </message>
    <message>
        <source>Checked after an unconfirmed write (%1: %2): the module still holds its earlier parameter set; the write did not take, do it again.</source>
        <translation>Controllato dopo una scrittura non confermata (%1: %2): il modulo contiene ancora il set di parametri precedente; la scrittura non è riuscita, ripeterla.</translation>
    </message>
    <message>
        <source>Checked after an unconfirmed write (%1: %2): the module holds neither the new nor its earlier parameter set; read it (Edit, Read) before the car is driven.</source>
        <translation>Controllato dopo una scrittura non confermata (%1: %2): il modulo non contiene né il nuovo set di parametri né quello precedente; rileggerlo (Modifica, Leggi) prima di guidare il veicolo.</translation>
    </message>
    <message>
        <source>Not confirmed: the module fell silent after the new set was sent, so it may hold the new set or its earlier one. Check the cable and the power, then connect again: the program then checks the module and says what it holds.</source>
        <translation>Non confermato: il modulo ha smesso di rispondere dopo l&apos;invio del nuovo set, quindi può contenere il nuovo set o quello precedente. Controllare il cavo e l&apos;alimentazione, poi ricollegare: il programma controlla allora il modulo e dice cosa contiene.</translation>
    </message>
    <message>
        <source>Checking the module&apos;s last write</source>
        <translation>Controllo dell&apos;ultima scrittura del modulo</translation>
    </message>
    <message>
        <source>Catalogue incomplete:</source>
        <translation>Catalogo incompleto:</translation>
    </message>
    <message>
        <source>Lists refreshed - catalogue incomplete:</source>
        <translation>Elenchi aggiornati - catalogo incompleto:</translation>
    </message>
    <message>
        <source>Invalid user, input again</source>
        <translation>Utente non valido, reinserire</translation>
    </message>
    <message>
        <source>INFO</source>
        <translation>INFO</translation>
    </message>
    <message>
        <source>Loading the car&apos;s parameter set</source>
        <translation>Caricamento del set di parametri del veicolo</translation>
    </message>
    <message>
        <source>Download SVT Success</source>
        <translation>SVT scaricato</translation>
    </message>
    <message>
        <source>Do you want to program another unit?</source>
        <translation>Programmare un&apos;altra unità?</translation>
    </message>
    <message>
        <source>Same car model?</source>
        <translation>Stesso modello di veicolo?</translation>
    </message>
    <message>
        <source>Programming</source>
        <translation>Programma</translation>
    </message>
    <message>
        <source>Confirm Model</source>
        <translation>Conferma</translation>
    </message>
    <message>
        <source>CANCEL</source>
        <translation>ANNULLATO</translation>
    </message>
    <message>
        <source>Connecting to the module</source>
        <translation>Connessione al modulo</translation>
    </message>
    <message>
        <source>Device error</source>
        <translation>Errore dispositivo</translation>
    </message>
    <message>
        <source>Reading the programming record</source>
        <translation>Lettura del record di programmazione</translation>
    </message>
    <message>
        <source>Programming the module</source>
        <translation>Programmazione del modulo</translation>
    </message>
    <message>
        <source>Get CAN</source>
        <translation>Scarica CAN</translation>
    </message>
    <message>
        <source>Writing the programming record</source>
        <translation>Scrittura del record di programmazione</translation>
    </message>
    <message>
        <source>Successfully programmming</source>
        <translation>Programmato con successo</translation>
    </message>
    <message>
        <source>Successfully programm, make sure learn pedal before operation</source>
        <translation>Programmato; apprendere il pedale prima dell&apos;uso</translation>
    </message>
    <message>
        <source>Asking for the instruction</source>
        <translation>Richiesta delle istruzioni</translation>
    </message>
    <message>
        <source>Get instruction</source>
        <translation>Istruzioni</translation>
    </message>
    <message>
        <source>Not found</source>
        <translation>Non trovato</translation>
    </message>
    <message>
        <source>Link</source>
        <translation>Link</translation>
    </message>
    <message>
        <source>Logout</source>
        <translation>Esci</translation>
    </message>
    <message>
        <source>Successfully programmming
Please learn pedal before operation!</source>
        <translation>Programmato con successo
Apprendere il pedale prima dell&apos;uso!</translation>
    </message>
    <message>
        <source>Pedal Warning</source>
        <translation>Avviso pedale</translation>
    </message>
    <message>
        <source>Instruction</source>
        <translation>Istruzioni</translation>
    </message>
    <message>
        <source> Select manufacturer and car model before get instruction </source>
        <translation> Scegliere costruttore e modello prima delle istruzioni </translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Errore</translation>
    </message>
    <message>
        <source>Select car to program

1: Select manufacture

2: Select car model</source>
        <translation>Scegliere il veicolo da programmare

1: Scegliere il costruttore

2: Scegliere il modello</translation>
    </message>
    <message>
        <source> Select the manufacture and car model before programming </source>
        <translation> Scegliere costruttore e modello prima di programmare </translation>
    </message>
    <message>
        <source>Confirm selection</source>
        <translation>Conferma selezione</translation>
    </message>
    <message>
        <source>Device Error:%1 Try again?</source>
        <translation>Errore dispositivo: %1 Riprovare?</translation>
    </message>
    <message>
        <source>Error: %1</source>
        <translation>Errore: %1</translation>
    </message>
    <message>
        <source>Could not save %1</source>
        <translation>Impossibile salvare %1</translation>
    </message>
    <message>
        <source>Successfully (%1)write Prgramming Information:%2</source>
        <translation>Informazioni di programmazione scritte (%1): %2</translation>
    </message>
    <message>
        <source>%1(Fail:%2): Write Prgramming Information</source>
        <translation>%1 (Errore %2): scrittura informazioni di programmazione</translation>
    </message>
    <message>
        <source>%1 (Fail:%2)</source>
        <translation>%1 (Errore %2)</translation>
    </message>
    <message>
        <source>%1(Fail:%2)</source>
        <translation>%1 (Errore %2)</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a valid integer value</source>
        <translation>&apos;%1&apos; non è un numero intero valido</translation>
    </message>
    <message>
        <source>Edit :%1</source>
        <translation>Modifica: %1</translation>
    </message>
    <message>
        <source>(%1)</source>
        <translation>(%1)</translation>
    </message>
    <message>
        <source>Programming </source>
        <translation>Programmare </translation>
    </message>
    <message>
        <source>Get instruction </source>
        <translation>Scarica istruzioni </translation>
    </message>
    <message>
        <source>Web server error, try again?</source>
        <translation>Errore del server web, riprovare?</translation>
    </message>
    <message>
        <source>Make sure the internet accessible.</source>
        <translation>Verificare la connessione a Internet.</translation>
    </message>
    <message>
        <source> Yes: Retry</source>
        <translation> Sì: Riprova</translation>
    </message>
    <message>
        <source> No: Maintain SVT only.</source>
        <translation> No: Gestire solo l&apos;SVT.</translation>
    </message>
    <message>
        <source> No: Exit this program.</source>
        <translation> No: Uscire dal programma.</translation>
    </message>
    <message>
        <source> No: Keep the lists as they are.</source>
        <translation> No: Lasciare gli elenchi invariati.</translation>
    </message>
    <message>
        <source> *Make sure MR561Ci module linking to this computer.* </source>
        <translation> *Verificare che il modulo MR561Ci sia collegato a questo computer.* </translation>
    </message>
    <message>
        <source>Asking the web service</source>
        <translation>Interrogazione del servizio web</translation>
    </message>
    <message>
        <source>Server link</source>
        <translation>Server</translation>
    </message>
    <message>
        <source>Reading the parameter set</source>
        <translation>Lettura del set di parametri</translation>
    </message>
    <message>
        <source>Error load from ECU</source>
        <translation>Errore lettura modulo</translation>
    </message>
    <message>
        <source>MR561Ci CAN downloader</source>
        <translation>MR561Ci CAN downloader</translation>
    </message>
    <message>
        <source>There is no data link driver present
 Would you like to install the driver?</source>
        <translation>Nessun driver del cavo dati presente
 Installare il driver?</translation>
    </message>
    <message>
        <source>Scanning parameter sets</source>
        <translation>Controllo dei set di parametri</translation>
    </message>
    <message>
        <source>Scanning CAN data</source>
        <translation>Controllo dei dati CAN</translation>
    </message>
    <message>
        <source>Error Report</source>
        <translation>Segnalazione errore</translation>
    </message>
    <message>
        <source>NA</source>
        <translation>N/D</translation>
    </message>
    <message>
        <source>Command module key is hold over 20 seconds</source>
        <translation>Tasto del comando premuto per oltre 20 secondi</translation>
    </message>
    <message>
        <source>Acceleration speed is over 9 Km/hr</source>
        <translation>Accelerazione oltre 9 km/h</translation>
    </message>
    <message>
        <source>Speed drops down below 33 Km/hr</source>
        <translation>La velocità scende sotto 33 km/h</translation>
    </message>
    <message>
        <source>Speed runs up over 250 Km/hr</source>
        <translation>La velocità supera 250 km/h</translation>
    </message>
    <message>
        <source>Speed drops down below 75% set speed</source>
        <translation>La velocità scende sotto il 75% di quella impostata</translation>
    </message>
    <message>
        <source>Speed runs up over 150% set speed</source>
        <translation>La velocità supera il 150% di quella impostata</translation>
    </message>
    <message>
        <source>Pedal signals error</source>
        <translation>Errore dei segnali del pedale</translation>
    </message>
    <message>
        <source>RPM increase abnormally</source>
        <translation>Giri in aumento anomalo</translation>
    </message>
    <message>
        <source>Pedal voltage too high</source>
        <translation>Tensione del pedale troppo alta</translation>
    </message>
    <message>
        <source>Pedal voltage too low</source>
        <translation>Tensione del pedale troppo bassa</translation>
    </message>
    <message>
        <source>Software clutch reason 1</source>
        <translation>Frizione software, causa 1</translation>
    </message>
    <message>
        <source>Software clutch reason 2</source>
        <translation>Frizione software, causa 2</translation>
    </message>
    <message>
        <source>Software clutch reason 3</source>
        <translation>Frizione software, causa 3</translation>
    </message>
    <message>
        <source>Software clutch reason 4</source>
        <translation>Frizione software, causa 4</translation>
    </message>
    <message>
        <source>Software clutch reason 5</source>
        <translation>Frizione software, causa 5</translation>
    </message>
    <message>
        <source>Software clutch reason 6</source>
        <translation>Frizione software, causa 6</translation>
    </message>
    <message>
        <source> Edit SVT </source>
        <translation> Modifica SVT </translation>
    </message>
    <message>
        <source>Override CAN?</source>
        <translation>Sovrascrivere il CAN?</translation>
    </message>
    <message>
        <source>Incorrect file</source>
        <translation>File non valido</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Avviso</translation>
    </message>
    <message>
        <source>Do you want to override CAN data?</source>
        <translation>Sovrascrivere i dati CAN?</translation>
    </message>
    <message>
        <source>CONFIRM</source>
        <translation>CONFERMA</translation>
    </message>
    <message>
        <source>Already exists! Overwrite?</source>
        <translation>Esiste già! Sovrascrivere?</translation>
    </message>
    <message>
        <source>Confirm override</source>
        <translation>Conferma sovrascrittura</translation>
    </message>
    <message>
        <source>Done:</source>
        <translation>Fatto:</translation>
    </message>
    <message>
        <source>Done confirm</source>
        <translation>Fatto</translation>
    </message>
    <message>
        <source> MR561Ci DOWNLOAD PROGRAM  VER:%1</source>
        <translation> MR561Ci PROGRAMMA DI DOWNLOAD  VER:%1</translation>
    </message>
    <message>
        <source>Asking the module for its parameter set</source>
        <translation>Lettura del set di parametri del modulo</translation>
    </message>
    <message>
        <source>Local Web is not accessible!</source>
        <translation>Web locale irraggiungibile!</translation>
    </message>
    <message>
        <source>MR561Ci not found%1</source>
        <translation>MR561Ci non trovato%1</translation>
    </message>
    <message>
        <source>Please install the device!%1</source>
        <translation>Installare il dispositivo!%1</translation>
    </message>
    <message>
        <source>CAN&apos;t load CAN data%1</source>
        <translation>Dati CAN non caricati%1</translation>
    </message>
    <message>
        <source>Not exists in server.%1</source>
        <translation>Non presente sul server.%1</translation>
    </message>
    <message>
        <source>Local Web is not accessible!%1</source>
        <translation>Web locale irraggiungibile!%1</translation>
    </message>
    <message>
        <source>Write SVT Error: the module did not keep the parameter set</source>
        <translation>Errore di scrittura SVT: il modulo non ha mantenuto il set di parametri</translation>
    </message>
    <message>
        <source>Write SVT Error: the module&apos;s parameter set could not be kept first:</source>
        <translation>Errore di scrittura SVT: non è stato possibile salvare prima il set di parametri del modulo:</translation>
    </message>
    <message>
        <source>nothing was written to the module: it keeps its parameter set</source>
        <translation>nulla è stato scritto nel modulo: mantiene il suo set di parametri</translation>
    </message>
    <message>
        <source>the module cannot be asked which parameter set it holds</source>
        <translation>non è possibile chiedere al modulo quale set di parametri contiene</translation>
    </message>
    <message>
        <source>the module holds the new parameter set</source>
        <translation>il modulo contiene il nuovo set di parametri</translation>
    </message>
    <message>
        <source>the module still holds its previous parameter set</source>
        <translation>il modulo contiene ancora il set di parametri precedente</translation>
    </message>
    <message>
        <source>the module holds neither the new nor its previous parameter set</source>
        <translation>il modulo non contiene né il nuovo né il precedente set di parametri</translation>
    </message>
    <message>
        <source>the module does not hold the new parameter set</source>
        <translation>il modulo non contiene il nuovo set di parametri</translation>
    </message>
    <message>
        <source>backup of its earlier set:</source>
        <translation>copia di sicurezza del set precedente:</translation>
    </message>
    <message>
        <source>programming record not updated:</source>
        <translation>registro di programmazione non aggiornato:</translation>
    </message>
    <message>
        <source>it could not be read first</source>
        <translation>non è stato possibile leggerlo prima</translation>
    </message>
    <message>
        <source>the module did not confirm it</source>
        <translation>il modulo non l&apos;ha confermato</translation>
    </message>
    <message>
        <source>keeps no record</source>
        <translation>non conserva registri</translation>
    </message>
    <message>
        <source>Trouble codes not cleared:</source>
        <translation>Codici guasto non cancellati:</translation>
    </message>
    <message>
        <source>cannot clear them; nothing was sent.</source>
        <translation>non può cancellarli; non è stato inviato nulla.</translation>
    </message>
    <message>
        <source>the module did not confirm the cleared counters</source>
        <translation>il modulo non ha confermato i contatori cancellati</translation>
    </message>
    <message>
        <source>Trouble codes not read:</source>
        <translation>Codici guasto non letti:</translation>
    </message>
    <message>
        <source>The list shows the counters as they were last read.</source>
        <translation>L&apos;elenco mostra i contatori dell&apos;ultima lettura.</translation>
    </message>
    <message>
        <source>The scan stopped:</source>
        <translation>La scansione si è fermata:</translation>
    </message>
    <message>
        <source>Write SVT Error: the write was acknowledged but not verified: the module did not answer the read-back</source>
        <translation>Errore di scrittura SVT: la scrittura è stata confermata ma non verificata: il modulo non ha risposto alla rilettura</translation>
    </message>
    <message>
        <source>Enter your dealer name.</source>
        <translation>Inserire il nome del rivenditore.</translation>
    </message>
    <message>
        <source>Parameter set written and read back</source>
        <translation>Set di parametri scritto e riletto</translation>
    </message>
    <message>
        <source>Parameter set written</source>
        <translation>Set di parametri scritto</translation>
    </message>
    <message>
        <source>Settings...</source>
        <translation>Impostazioni...</translation>
    </message>
    <message>
        <source>Parameter set written and read back; backup: %1</source>
        <translation>Set di parametri scritto e riletto; backup: %1</translation>
    </message>
    <message>
        <source>Parameter set written; backup: %1</source>
        <translation>Set di parametri scritto; backup: %1</translation>
    </message>
    <message>
        <source>Parameter set saved as %1</source>
        <translation>Set di parametri salvato come %1</translation>
    </message>
    <message>
        <source>Lists refreshed</source>
        <translation>Elenchi aggiornati</translation>
    </message>
    <message>
        <source> Settings...: check the web service address.</source>
        <translation> Impostazioni...: controllare l&apos;indirizzo del servizio web.</translation>
    </message>
    <message>
        <source>Sending the reports that wait for the web service</source>
        <translation>Invio dei rapporti in attesa al servizio web</translation>
    </message>
    <message>
        <source>report waiting: the web service could not take the completion report; it is kept and sent later</source>
        <translation>rapporto in attesa: il servizio web non ha potuto ricevere il rapporto di completamento; viene conservato e inviato più tardi</translation>
    </message>
    <message>
        <source>the report could not be kept to send later:</source>
        <translation>non è stato possibile conservare il rapporto per inviarlo più tardi:</translation>
    </message>
    <message>
        <source>%1 programmed.</source>
        <translation>%1 programmato.</translation>
    </message>
    <message>
        <source>%1 programmed. Learn the pedal before use.</source>
        <translation>%1 programmato. Eseguire l&apos;apprendimento del pedale prima dell&apos;uso.</translation>
    </message>
    <message>
        <source>%1 programmed. The web service was not told yet: it will be told when it is back.</source>
        <translation>%1 programmato. Il servizio web non è ancora stato informato: lo sarà quando tornerà disponibile.</translation>
    </message>
    <message>
        <source>Not programmed: the web service refused the car (%1). Choose the car again or ask the service.</source>
        <translation>Non programmato: il servizio web ha rifiutato il veicolo (%1). Scegliere di nuovo il veicolo o chiedere al servizio.</translation>
    </message>
    <message>
        <source>Ports tried: %1</source>
        <translation>Porte provate: %1</translation>
    </message>
    <message>
        <source>Not programmed: the module did not answer. Check the cable, the ignition and the power, then press Programming again.</source>
        <translation>Non programmato: il modulo non ha risposto. Controllare il cavo, l&apos;accensione e l&apos;alimentazione, poi premere di nuovo Programma.</translation>
    </message>
    <message>
        <source>Not programmed: the web service could not be reached. Check the internet connection and the settings, then press Programming again.</source>
        <translation>Non programmato: il servizio web non è raggiungibile. Controllare la connessione a Internet e le impostazioni, poi premere di nuovo Programma.</translation>
    </message>
    <message>
        <source>Stopped during the write: see the History for what the module holds.</source>
        <translation>Interrotto durante la scrittura: la cronologia indica cosa contiene il modulo.</translation>
    </message>
    <message>
        <source>No serial port was found.</source>
        <translation>Non è stata trovata nessuna porta seriale.</translation>
    </message>
    <message>
        <source> Settings...: name the port of the cable.</source>
        <translation> Impostazioni...: indicare la porta del cavo.</translation>
    </message>
    <message>
        <source>No module answered, and the cable&apos;s driver (Prolific PL2303, Linux module pl2303) is not loaded.</source>
        <translation>Nessun modulo ha risposto e il driver del cavo (Prolific PL2303, modulo Linux pl2303) non è caricato.</translation>
    </message>
    <message>
        <source>Plug the cable in again, or load the driver with: sudo modprobe pl2303</source>
        <translation>Ricollegare il cavo o caricare il driver con: sudo modprobe pl2303</translation>
    </message>
    <message>
        <source>No module answered, and the cable&apos;s driver (Prolific PL2303: ser2pl.sys / ser2pl64.sys) is not installed.</source>
        <translation>Nessun modulo ha risposto e il driver del cavo (Prolific PL2303: ser2pl.sys / ser2pl64.sys) non è installato.</translation>
    </message>
    <message>
        <source>Install it from the cable&apos;s maker, then plug the cable in again.</source>
        <translation>Installarlo dal produttore del cavo, poi ricollegare il cavo.</translation>
    </message>
    <message>
        <source> Yes: start the driver installer.</source>
        <translation> Sì: avviare il programma di installazione del driver.</translation>
    </message>
    <message>
        <source> Retry: look for the module again.</source>
        <translation> Riprova: cercare di nuovo il modulo.</translation>
    </message>
    <message>
        <source> Close: end the program.</source>
        <translation> Chiudi: terminare il programma.</translation>
    </message>
    <message>
        <source>The driver installer was started. When it has finished, plug the cable in again, then press OK to look for the module again.</source>
        <translation>Il programma di installazione del driver è stato avviato. Al termine, ricollegare il cavo e premere OK per cercare di nuovo il modulo.</translation>
    </message>
    <message>
        <source>The program ends: no module answered. Start it again once the cable and its driver are in place.</source>
        <translation>Il programma termina: nessun modulo ha risposto. Riavviarlo quando il cavo e il suo driver sono pronti.</translation>
    </message>
    <message>
        <source>%1 programmed. The web service was told at %2.</source>
        <translation>%1 programmato. Il servizio web è stato informato alle %2.</translation>
    </message>
    <message>
        <source>The web service was told at %1.</source>
        <translation>Il servizio web è stato informato alle %1.</translation>
    </message>
    <message>
        <source>The instruction could not be fetched (%1): it is shown once the web service answers again (&quot;Reflash_List&quot;).</source>
        <translation>Non è stato possibile ottenere le istruzioni (%1): verranno mostrate quando il servizio web risponderà di nuovo («Reflash_List»).</translation>
    </message>
    <message>
        <source>Parameter set: the car&apos;s own file %1, not the web service&apos;s.</source>
        <translation>Set di parametri: il file proprio dell&apos;auto %1, non quello del servizio web.</translation>
    </message>
    <message>
        <source>Shown: the parameter set of the file %1</source>
        <translation>Mostrato: il set di parametri del file %1</translation>
    </message>
    <message>
        <source>Shown: the parameter set read from the module %1</source>
        <translation>Mostrato: il set di parametri letto dal modulo %1</translation>
    </message>
    <message>
        <source>Shown: the web service&apos;s parameter set for %1</source>
        <translation>Mostrato: il set di parametri del servizio web per %1</translation>
    </message>
    <message>
        <source>Shown: the car&apos;s own file %1 (it replaces the web service&apos;s set for this car)</source>
        <translation>Mostrato: il file proprio dell&apos;auto %1 (sostituisce il set del servizio web per questa auto)</translation>
    </message>
    <message>
        <source>Shown: the parameter set last programmed, for %1</source>
        <translation>Mostrato: l&apos;ultimo set di parametri programmato, per %1</translation>
    </message>
    <message>
        <source>Shown: the program&apos;s empty parameter set</source>
        <translation>Mostrato: il set di parametri vuoto del programma</translation>
    </message>
    <message>
        <source>Save this parameter set as the car&apos;s own file for %1?</source>
        <translation>Salvare questo set di parametri come file proprio dell&apos;auto %1?</translation>
    </message>
    <message>
        <source>Every later programming of %1 then writes it instead of the web service&apos;s set (%2).</source>
        <translation>Ogni programmazione successiva di %1 scriverà allora questo invece del set del servizio web (%2).</translation>
    </message>
    <message>
        <source>Saved as %1: every later programming of %2 writes it instead of the web service&apos;s set.</source>
        <translation>Salvato come %1: ogni programmazione successiva di %2 lo scriverà invece del set del servizio web.</translation>
    </message>
    <message>
        <source>Write the parameter set to the module %1?</source>
        <translation>Scrivere il set di parametri nel modulo %1?</translation>
    </message>
    <message>
        <source>Not programmed: the car&apos;s CAN data from the web service did not pass the program&apos;s check (%1). Nothing was written to the module; tell the service desk which car it was.</source>
        <translation>Non programmato: i dati CAN dell&apos;auto dal servizio web non hanno superato il controllo del programma (%1). Nel modulo non è stato scritto nulla; indicare l&apos;auto all&apos;assistenza.</translation>
    </message>
</context>
<context>
    <name>PageBrowser</name>
    <message>
        <source>Open in browser</source>
        <translation>Apri nel browser</translation>
    </message>
    <message>
        <source>only http and https addresses are shown here</source>
        <translation>qui vengono mostrati solo indirizzi http e https</translation>
    </message>
    <message>
        <source>The page cannot be shown</source>
        <translation>Impossibile mostrare la pagina</translation>
    </message>
    <message>
        <source>Not opened: %1</source>
        <translation>Non aperto: %1</translation>
    </message>
</context>
<context>
    <name>QtSpeedChart</name>
    <message>
        <source>Vehicle speed</source>
        <translation>Velocità</translation>
    </message>
    <message>
        <source>Engine speed</source>
        <translation>Giri motore</translation>
    </message>
    <message>
        <source>Throttle</source>
        <translation>Acceleratore</translation>
    </message>
    <message>
        <source>-60 s</source>
        <translation>-60 s</translation>
    </message>
    <message>
        <source>now</source>
        <translation>adesso</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>Manufacture</source>
        <translation>Marca</translation>
    </message>
    <message>
        <source>Model</source>
        <translation>Modello</translation>
    </message>
    <message>
        <source>Transmission</source>
        <translation>Cambio</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>Manuale</translation>
    </message>
    <message>
        <source>Automatic</source>
        <translation>Automatico</translation>
    </message>
    <message>
        <source>Programming</source>
        <translation>Programma</translation>
    </message>
    <message>
        <source>Program data in cruise control</source>
        <translation>Programmare i dati nel cruise control</translation>
    </message>
    <message>
        <source>Goback</source>
        <translation>Indietro</translation>
    </message>
    <message>
        <source>Goforward</source>
        <translation>Avanti</translation>
    </message>
    <message>
        <source>SCAN_SVT</source>
        <translation>SCAN_SVT</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Modifica</translation>
    </message>
    <message>
        <source>Edit cruise control parameters</source>
        <translation>Modificare i parametri del cruise control</translation>
    </message>
    <message>
        <source>SCAN</source>
        <translation>SCAN</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>Scarica</translation>
    </message>
    <message>
        <source>Reflash_List</source>
        <translation>Aggiorna</translation>
    </message>
    <message>
        <source>Select manufacturer</source>
        <translation>Scegli la marca</translation>
    </message>
    <message>
        <source>Select car model</source>
        <translation>Scegli il modello</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Avanti</translation>
    </message>
    <message>
        <source>Checking the parameter sets of the catalogue...</source>
        <translation>Controllo dei set di parametri del catalogo...</translation>
    </message>
    <message>
        <source>Scanning the CAN data of the catalogue...</source>
        <translation>Controllo dei dati CAN del catalogo...</translation>
    </message>
    <message>
        <source>History</source>
        <translation>Cronologia</translation>
    </message>
    <message>
        <source>What was programmed into which module</source>
        <translation>Cosa è stato programmato in quale modulo</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Impostazioni</translation>
    </message>
    <message>
        <source>Web service address, serial ports, trace, language</source>
        <translation>Indirizzo del servizio web, porte seriali, traccia, lingua</translation>
    </message>
    <message>
        <source>The web service cannot be reached, so no car can be programmed now. &quot;Edit&quot; changes the module&apos;s parameter set; &quot;Reflash_List&quot; asks the web service again.</source>
        <translation>Il servizio web non è raggiungibile, quindi ora non si può programmare alcun veicolo. «Modifica» cambia il set di parametri del modulo; «Aggiorna» interroga di nuovo il servizio web.</translation>
    </message>
    <message>
        <source>Choose the manufacturer and the car model, then press &quot;Programming&quot;.</source>
        <translation>Scegliere la marca e il modello del veicolo, poi premere «Programma».</translation>
    </message>
    <message>
        <source> - &quot;Reflash_List&quot; sends them</source>
        <translation> – «Aggiorna» li invia</translation>
    </message>
    <message>
        <source>They are also sent at the next start, before the next programming, and by &quot;mr561ci-cli reports send&quot;.</source>
        <translation>Vengono inviati anche al prossimo avvio, prima della prossima programmazione e con «mr561ci-cli reports send».</translation>
    </message>
    <message>
        <source>Reports of 1 programming wait for another web service - &quot;Reflash_List&quot; asks where they go</source>
        <translation>I rapporti di 1 programmazione attendono un altro servizio web - «Reflash_List» chiede dove vanno</translation>
    </message>
    <message>
        <source>Reports of %1 programmings wait for another web service - &quot;Reflash_List&quot; asks where they go</source>
        <translation>I rapporti di %1 programmazioni attendono un altro servizio web - «Reflash_List» chiede dove vanno</translation>
    </message>
    <message>
        <source>Reports of 1 programming wait for the web service</source>
        <translation>I rapporti di 1 programmazione attendono il servizio web</translation>
    </message>
    <message>
        <source>Reports of %1 programmings wait for the web service</source>
        <translation>I rapporti di %1 programmazioni attendono il servizio web</translation>
    </message>
</context>
<context>
    <name>TfmDiagnostic</name>
    <message>
        <source>Diagnostics</source>
        <translation>Diagnosi</translation>
    </message>
    <message>
        <source>Live data</source>
        <translation>Dati in tempo reale</translation>
    </message>
    <message>
        <source>Vehicle Speed:</source>
        <translation>Velocità:</translation>
    </message>
    <message>
        <source>RPM:</source>
        <translation>Giri:</translation>
    </message>
    <message>
        <source>Throttle position</source>
        <translation>Posizione farfalla</translation>
    </message>
    <message>
        <source>Cruise Set speed</source>
        <translation>Velocità cruise</translation>
    </message>
    <message>
        <source>Speed limiter set speed</source>
        <translation>Velocità limitatore</translation>
    </message>
    <message>
        <source>Last Error Code:</source>
        <translation>Ultimo codice errore:</translation>
    </message>
    <message>
        <source>Inputs</source>
        <translation>Ingressi</translation>
    </message>
    <message>
        <source>IGN on</source>
        <translation>Quadro acceso</translation>
    </message>
    <message>
        <source>CM on/off</source>
        <translation>CM on/off</translation>
    </message>
    <message>
        <source>CM set</source>
        <translation>CM set</translation>
    </message>
    <message>
        <source>CM M1</source>
        <translation>CM M1</translation>
    </message>
    <message>
        <source>Brake</source>
        <translation>Freno</translation>
    </message>
    <message>
        <source>S1</source>
        <translation>S1</translation>
    </message>
    <message>
        <source>Engage</source>
        <translation>Inserito</translation>
    </message>
    <message>
        <source>CM res</source>
        <translation>CM res</translation>
    </message>
    <message>
        <source>CM M2</source>
        <translation>CM M2</translation>
    </message>
    <message>
        <source>Neutral</source>
        <translation>Folle</translation>
    </message>
    <message>
        <source>CM coast</source>
        <translation>CM decelera</translation>
    </message>
    <message>
        <source>CM M3</source>
        <translation>CM M3</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>Attiva</translation>
    </message>
    <message>
        <source>Read DTC</source>
        <translation>Leggi DTC</translation>
    </message>
    <message>
        <source>Clear DTC</source>
        <translation>Cancella DTC</translation>
    </message>
    <message>
        <source>Speed Offset</source>
        <translation>Correzione velocità</translation>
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
        <translation>REGOLA</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Chiudi</translation>
    </message>
    <message>
        <source>DTC list</source>
        <translation>Elenco DTC</translation>
    </message>
    <message>
        <source>DTC CODE </source>
        <translation>CODICE DTC </translation>
    </message>
    <message>
        <source>ERROR COUNT</source>
        <translation>CONTEGGIO ERRORI</translation>
    </message>
    <message>
        <source>Disable</source>
        <translation>Disattiva</translation>
    </message>
    <message>
        <source>&quot;Enable&quot; starts the live data, &quot;Disable&quot; stops it.</source>
        <translation>«Attiva» avvia i dati in tempo reale, «Disattiva» li ferma.</translation>
    </message>
    <message>
        <source>Record</source>
        <translation>Registra</translation>
    </message>
    <message>
        <source>Write every sample to a CSV file in the program folder</source>
        <translation>Scrivi ogni campione in un file CSV nella cartella del programma</translation>
    </message>
    <message>
        <source>Save chart</source>
        <translation>Salva grafico</translation>
    </message>
    <message>
        <source>Recording to %1</source>
        <translation>Registrazione in %1</translation>
    </message>
    <message>
        <source>%1 samples recorded in %2</source>
        <translation>%1 campioni registrati in %2</translation>
    </message>
    <message>
        <source>Chart saved as %1</source>
        <translation>Grafico salvato come %1</translation>
    </message>
    <message>
        <source>Open folder</source>
        <translation>Apri cartella</translation>
    </message>
    <message>
        <source>Show the folder of this file in the file manager</source>
        <translation>Mostra la cartella di questo file nel gestore di file</translation>
    </message>
    <message>
        <source>Module ID %1</source>
        <translation>ID modulo %1</translation>
    </message>
    <message>
        <source>Could not open the folder %1 in a file manager</source>
        <translation>Impossibile aprire la cartella %1 in un gestore di file</translation>
    </message>
    <message>
        <source>Save the chart as a PNG picture in the program folder</source>
        <translation>Salva il grafico come immagine PNG nella cartella del programma</translation>
    </message>
</context>
<context>
    <name>TfmHistory</name>
    <message>
        <source>tuning</source>
        <translation>regolazione</translation>
    </message>
    <message>
        <source>unverified</source>
        <translation>non confermato</translation>
    </message>
    <message>
        <source>unfinished</source>
        <translation>incompiuto</translation>
    </message>
    <message>
        <source>Time (local)</source>
        <translation>Ora (locale)</translation>
    </message>
    <message>
        <source>The time of this PC; the CSV export keeps UTC</source>
        <translation>L&apos;ora di questo PC; l&apos;esportazione CSV mantiene UTC</translation>
    </message>
    <message>
        <source>Action</source>
        <translation>Azione</translation>
    </message>
    <message>
        <source>Module ID</source>
        <translation>ID modulo</translation>
    </message>
    <message>
        <source>Firmware</source>
        <translation>Firmware</translation>
    </message>
    <message>
        <source>Car</source>
        <translation>Veicolo</translation>
    </message>
    <message>
        <source>Result</source>
        <translation>Esito</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Errore</translation>
    </message>
    <message>
        <source>Backup</source>
        <translation>Backup</translation>
    </message>
    <message>
        <source>History</source>
        <translation>Cronologia</translation>
    </message>
    <message>
        <source>Module ID:</source>
        <translation>ID modulo:</translation>
    </message>
    <message>
        <source>Car:</source>
        <translation>Veicolo:</translation>
    </message>
    <message>
        <source>Export CSV</source>
        <translation>Esporta CSV</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Chiudi</translation>
    </message>
    <message>
        <source>Cannot read %1</source>
        <translation>Impossibile leggere %1</translation>
    </message>
    <message>
        <source>Could not save %1</source>
        <translation>Impossibile salvare %1</translation>
    </message>
    <message>
        <source>programming</source>
        <translation>programmazione</translation>
    </message>
    <message>
        <source>write</source>
        <translation>scrittura</translation>
    </message>
    <message>
        <source>restore</source>
        <translation>ripristino</translation>
    </message>
    <message>
        <source>module write</source>
        <translation>scrittura modulo</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Riuscito</translation>
    </message>
    <message>
        <source>FAILED</source>
        <translation>NON RIUSCITO</translation>
    </message>
    <message numerus="yes">
        <source>%n entry</source>
        <translation>
            <numerusform>%n voce</numerusform>
            <numerusform>%n voci</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n entries</source>
        <translation>
            <numerusform>%n voce</numerusform>
            <numerusform>%n voci</numerusform>
        </translation>
    </message>
    <message>
        <source>CSV files (*.csv)</source>
        <translation>File CSV (*.csv)</translation>
    </message>
    <message numerus="yes">
        <source>%n row exported to %1</source>
        <translation>
            <numerusform>%n riga esportata in %1</numerusform>
            <numerusform>%n righe esportate in %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n rows exported to %1</source>
        <translation>
            <numerusform>%n riga esportata in %1</numerusform>
            <numerusform>%n righe esportate in %1</numerusform>
        </translation>
    </message>
    <message>
        <source>Report</source>
        <translation>Rapporto</translation>
    </message>
    <message>
        <source>report waiting</source>
        <translation>rapporto in attesa</translation>
    </message>
    <message>
        <source>report held until the write is checked</source>
        <translation>rapporto trattenuto finché la scrittura non è verificata</translation>
    </message>
    <message>
        <source>reported later at %1</source>
        <translation>segnalato più tardi alle %1</translation>
    </message>
    <message>
        <source>refused by the web service: %1</source>
        <translation>rifiutato dal servizio web: %1</translation>
    </message>
    <message>
        <source>Instruction</source>
        <translation>Istruzioni</translation>
    </message>
    <message>
        <source>The installation instruction of the chosen row&apos;s car</source>
        <translation>Le istruzioni di montaggio dell&apos;auto della riga scelta</translation>
    </message>
</context>
<context>
    <name>TfmLogin</name>
    <message>
        <source>CustomerID Installation</source>
        <translation>Installazione codice cliente</translation>
    </message>
    <message>
        <source>Name: </source>
        <translation>Nome: </translation>
    </message>
    <message>
        <source>PWD:</source>
        <translation>PWD:</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>Accedi</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>Cancel (Esc): end without logging in</source>
        <translation>Annulla (Esc): esci senza accedere</translation>
    </message>
</context>
<context>
    <name>TfmSettings</name>
    <message>
        <source>Settings</source>
        <translation>Impostazioni</translation>
    </message>
    <message>
        <source>Web service address:</source>
        <translation>Indirizzo del servizio web:</translation>
    </message>
    <message>
        <source>Test</source>
        <translation>Prova</translation>
    </message>
    <message>
        <source>Ask the web service for its version</source>
        <translation>Chiedere al servizio web la sua versione</translation>
    </message>
    <message>
        <source>Customer pages:</source>
        <translation>Pagine cliente:</translation>
    </message>
    <message>
        <source>Download page:</source>
        <translation>Pagina di download:</translation>
    </message>
    <message>
        <source>CA file:</source>
        <translation>File CA:</translation>
    </message>
    <message>
        <source>Only for a web service with its own certificate authority (https)</source>
        <translation>Solo per un servizio web con una propria autorità di certificazione (https)</translation>
    </message>
    <message>
        <source>Serial ports to try first, separated by ;</source>
        <translation>Porte seriali da provare per prime, separate da ;</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Aggiungi</translation>
    </message>
    <message>
        <source>Serial ports:</source>
        <translation>Porte seriali:</translation>
    </message>
    <message>
        <source>Write the trace file (ProgressBarImp.txt)</source>
        <translation>Scrivere il file di traccia (ProgressBarImp.txt)</translation>
    </message>
    <message>
        <source>Language:</source>
        <translation>Lingua:</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Salva</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>Not a web service address: %1</source>
        <translation>Non è un indirizzo di servizio web: %1</translation>
    </message>
    <message>
        <source>Asking the web service …</source>
        <translation>Interrogazione del servizio web …</translation>
    </message>
    <message>
        <source>The web service answered: version %1</source>
        <translation>Il servizio web ha risposto: versione %1</translation>
    </message>
    <message>
        <source>The web service did not answer: %1</source>
        <translation>Il servizio web non ha risposto: %1</translation>
    </message>
    <message>
        <source>Nothing was saved: %1</source>
        <translation>Non è stato salvato nulla: %1</translation>
    </message>
    <message>
        <source>The web service, the customer pages and the download page were on one host. Move the others along?

%1</source>
        <translation>Il servizio web, le pagine clienti e la pagina di download erano sullo stesso host. Spostare anche le altre?

%1</translation>
    </message>
</context>
<context>
    <name>TfrmSVT</name>
    <message>
        <source>Cruise Control only</source>
        <translation>Solo cruise control</translation>
    </message>
    <message>
        <source>Cruise Control &amp; Speed Limiter</source>
        <translation>Cruise control e limitatore</translation>
    </message>
    <message>
        <source>Edit SVT</source>
        <translation>Modifica SVT</translation>
    </message>
    <message>
        <source>Cruise Control Editor</source>
        <translation>Editor del cruise control</translation>
    </message>
    <message>
        <source>CAN-bus parameters are not edittable</source>
        <translation>I parametri del bus CAN non sono modificabili</translation>
    </message>
    <message>
        <source>File</source>
        <translation>File</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Apri</translation>
    </message>
    <message>
        <source>Open settings on local drive</source>
        <translation>Aprire impostazioni dal disco locale</translation>
    </message>
    <message>
        <source>Save Default</source>
        <translation>Salva modello</translation>
    </message>
    <message>
        <source>Save settings on local drive as Model</source>
        <translation>Salvare le impostazioni sul disco locale come modello</translation>
    </message>
    <message>
        <source>Save Web</source>
        <translation>Salva web</translation>
    </message>
    <message>
        <source>Save settings to Web</source>
        <translation>Salvare le impostazioni sul web</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Chiudi</translation>
    </message>
    <message>
        <source>Close window</source>
        <translation>Chiudi finestra</translation>
    </message>
    <message>
        <source>Configuration</source>
        <translation>Configurazione</translation>
    </message>
    <message>
        <source>Fixed Speed Limit</source>
        <translation>Limite di velocità fisso</translation>
    </message>
    <message>
        <source>Speed Alert &apos;sound only&apos;</source>
        <translation>Avviso &apos;solo suono&apos;</translation>
    </message>
    <message>
        <source>Fixed speed alert</source>
        <translation>Avviso fisso</translation>
    </message>
    <message>
        <source>No RPM Limit</source>
        <translation>Nessun limite giri</translation>
    </message>
    <message>
        <source>RPM Limit</source>
        <translation>Limite giri</translation>
    </message>
    <message>
        <source>Automatic Transmission</source>
        <translation>Cambio automatico</translation>
    </message>
    <message>
        <source>Manual Transmission</source>
        <translation>Cambio manuale</translation>
    </message>
    <message>
        <source>For Both Buzzer On</source>
        <translation>Cicalino per entrambi</translation>
    </message>
    <message>
        <source>Speed Limiter</source>
        <translation>Limitatore</translation>
    </message>
    <message>
        <source>Cruise Control</source>
        <translation>Cruise control</translation>
    </message>
    <message>
        <source>Both Off</source>
        <translation>Entrambi spenti</translation>
    </message>
    <message>
        <source>Kilometer</source>
        <translation>Chilometri</translation>
    </message>
    <message>
        <source>Miles</source>
        <translation>Miglia</translation>
    </message>
    <message>
        <source>Speed Limiter Override (kick down)</source>
        <translation>Esclusione limitatore (kick down)</translation>
    </message>
    <message>
        <source>Neutral Clutch NSSF</source>
        <translation>Folle/frizione NSSF</translation>
    </message>
    <message>
        <source>RPM Safety Off</source>
        <translation>Sicurezza giri off</translation>
    </message>
    <message>
        <source>Software Lock</source>
        <translation>Blocco software</translation>
    </message>
    <message>
        <source>Savior</source>
        <translation>Savior</translation>
    </message>
    <message>
        <source>Function</source>
        <translation>Funzione</translation>
    </message>
    <message>
        <source>Speed limit</source>
        <translation>Limite velocità</translation>
    </message>
    <message>
        <source>Alert speed</source>
        <translation>Velocità avviso</translation>
    </message>
    <message>
        <source>RPM limit</source>
        <translation>Limite giri</translation>
    </message>
    <message>
        <source>Transmission</source>
        <translation>Cambio</translation>
    </message>
    <message>
        <source>Buzzer</source>
        <translation>Cicalino</translation>
    </message>
    <message>
        <source>Speed unit</source>
        <translation>Unità</translation>
    </message>
    <message>
        <source>Init</source>
        <translation>Iniziale</translation>
    </message>
    <message>
        <source>Gain</source>
        <translation>Guadagno</translation>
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
        <translation>Pedale</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Normale</translation>
    </message>
    <message>
        <source>Tri-wire</source>
        <translation>Tre fili</translation>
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
        <translation>Interruttore_Hi</translation>
    </message>
    <message>
        <source>Switch_Lo</source>
        <translation>Interruttore_Lo</translation>
    </message>
    <message>
        <source>CAN</source>
        <translation>CAN</translation>
    </message>
    <message>
        <source>Speed</source>
        <translation>Velocità</translation>
    </message>
    <message>
        <source>RPM</source>
        <translation>Giri</translation>
    </message>
    <message>
        <source>Brake</source>
        <translation>Freno</translation>
    </message>
    <message>
        <source>Neutral / Clutch</source>
        <translation>Folle / frizione</translation>
    </message>
    <message>
        <source>Programmer</source>
        <translation>Programmatore</translation>
    </message>
    <message>
        <source>Read</source>
        <translation>Leggi</translation>
    </message>
    <message>
        <source>Load settings from ECU</source>
        <translation>Caricare le impostazioni dalla centralina</translation>
    </message>
    <message>
        <source>Write</source>
        <translation>Scrivi</translation>
    </message>
    <message>
        <source>Read Web</source>
        <translation>Leggi web</translation>
    </message>
    <message>
        <source>Load settings from Web</source>
        <translation>Caricare le impostazioni dal web</translation>
    </message>
    <message>
        <source>ReConnect</source>
        <translation>Riconnetti</translation>
    </message>
    <message>
        <source>Analysis</source>
        <translation>Analisi</translation>
    </message>
    <message>
        <source>Diagnostic</source>
        <translation>Diagnosi</translation>
    </message>
    <message>
        <source>Command Module</source>
        <translation>Comando</translation>
    </message>
    <message>
        <source>OEM Type</source>
        <translation>Originale (OEM)</translation>
    </message>
    <message>
        <source>Standard</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>Toggle</source>
        <translation>Commutatore</translation>
    </message>
    <message>
        <source>Momentary</source>
        <translation>Pulsante</translation>
    </message>
    <message>
        <source>Tap Step:</source>
        <translation>Passo per tocco:</translation>
    </message>
    <message>
        <source>Button configuration</source>
        <translation>Configurazione tasti</translation>
    </message>
    <message>
        <source>ON/OFF switch type</source>
        <translation>Tipo di interruttore ON/OFF</translation>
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
        <translation>Altri</translation>
    </message>
    <message>
        <source>Ix20</source>
        <translation>Ix20</translation>
    </message>
    <message>
        <source>Command module</source>
        <translation>Comando</translation>
    </message>
    <message>
        <source>Cruise control </source>
        <translation>Cruise control </translation>
    </message>
    <message>
        <source>Speed limiter</source>
        <translation>Limitatore</translation>
    </message>
    <message>
        <source>OEM type</source>
        <translation>Originale</translation>
    </message>
    <message>
        <source>Low speed limiter</source>
        <translation>Limitatore bassa velocità</translation>
    </message>
    <message>
        <source>Speed limiter only</source>
        <translation>Solo limitatore</translation>
    </message>
    <message>
        <source>Save as...</source>
        <translation>Salva con nome...</translation>
    </message>
    <message>
        <source>Save the parameter set to a file you choose</source>
        <translation>Salvare il set di parametri in un file a scelta</translation>
    </message>
</context>
</TS>
