/*
 * Holds the texts of the service's web pages in six languages and picks the language for a
 * request. PageLanguage tries the "lang" query value, then the first language of the
 * Accept-Language header, then "en", and accepts a code only when the table has an entry for it.
 * PageTextsFor then turns that code into its table entry. Both compare codes exactly, so the
 * lower-casing and two-letter cut done by Lower2 is what lets "FR" or "fr-CA" reach the "fr"
 * entry.
 */
#include "webservice/PageTexts.h"

#include "webservice/WebPages.h"

#include <cctype>

namespace {

// One entry per language: its code first, then the strings in the order of the PageTexts fields.
// The "en" entry must stay first because PageTextsFor falls back to kTexts[0]. Codes are two
// lower-case letters, since Lower2's output is what gets compared with them. Every entry has three
// update steps, three before-start notes and seven installation steps, and one %s each in the
// welcome line and in the CAN wiring step. Long strings are split over lines and joined by literal
// concatenation, so a comma dropped between two pieces merges two steps into one.
const PageTexts kTexts[] = {
    {"en",
     "MR561Ci downloader", "Program download",
     "This is the current release of the program that installers use to program, edit and diagnose MR561Ci modules.",
     "Version", "Requires", "the USB data-link cable and its driver", "Updating",
     {"Close the downloader.", "Ask your distributor for the installer of this version and run it.",
      "Start the downloader again; the title bar shows the new version."},
     "Your settings and parameter files stay where they are.",
     "Welcome, %s", "Customer page",
     "Connect the module with the data-link cable, choose the manufacturer and the car model, then press "
     "<b>Programming</b>.",
     "Before you start",
     {"Switch the ignition on and leave the engine off.",
      "Keep the computer connected to the internet while programming.",
      "After programming, the installation instruction of the car opens here."},
     "MR561Ci installation", "Installation instruction", "Manufacturer", "Car", "Model", "Bus", "High-speed CAN",
     "Low-speed CAN", "Wiring sheet", "Model code", "Language", "Steps",
     {"Disconnect the negative battery terminal.", "Remove the lower dashboard trim on the driver's side.",
      "Connect the module harness to the accelerator pedal connector (pass-through plugs).",
      "Connect CAN-H and CAN-L of the harness to the %s pair as the wiring sheet shows.",
      "Mount the command module on the steering column and route its cable.",
      "Reconnect the battery and program the module with the downloader.",
      "Test cruise control and speed limiter on the road."},
     "Check the brake signal: the cruise control must switch off at the first touch of the brake pedal.",
     "MR561Ci cruise control and speed limiter"},
    {"de",
     "MR561Ci-Downloader", "Programm-Download",
     "Dies ist die aktuelle Version des Programms, mit dem Einbauer MR561Ci-Module programmieren, bearbeiten und "
     "diagnostizieren.",
     "Version", "Voraussetzung", "das USB-Datenkabel und sein Treiber", "Aktualisieren",
     {"Schließen Sie den Downloader.", "Fordern Sie bei Ihrem Händler das Installationsprogramm dieser Version an und "
      "führen Sie es aus.", "Starten Sie den Downloader erneut; die Titelleiste zeigt die neue Version."},
     "Ihre Einstellungen und Parameterdateien bleiben erhalten.",
     "Willkommen, %s", "Kundenseite",
     "Verbinden Sie das Modul mit dem Datenkabel, wählen Sie Hersteller und Fahrzeugmodell und drücken Sie dann "
     "<b>Aufspielen</b>.",
     "Vor dem Start",
     {"Zündung einschalten, Motor aus lassen.", "Den Computer während der Programmierung mit dem Internet verbunden "
      "lassen.", "Nach der Programmierung öffnet sich hier die Einbauanleitung des Fahrzeugs."},
     "MR561Ci-Einbau", "Einbauanleitung", "Hersteller", "Fahrzeug", "Modell", "Bus", "High-Speed-CAN",
     "Low-Speed-CAN", "Schaltplan", "Modellcode", "Sprache", "Arbeitsschritte",
     {"Minuspol der Batterie abklemmen.", "Untere Armaturenbrettverkleidung auf der Fahrerseite abnehmen.",
      "Kabelsatz des Moduls an den Stecker des Gaspedals anschließen (Zwischenstecker).",
      "CAN-H und CAN-L des Kabelsatzes wie im Schaltplan gezeigt an das %s-Leitungspaar anschließen.",
      "Bedienteil an der Lenksäule befestigen und sein Kabel verlegen.",
      "Batterie wieder anklemmen und das Modul mit dem Downloader programmieren.",
      "Tempomat und Geschwindigkeitsbegrenzer auf der Straße prüfen."},
     "Bremssignal prüfen: Der Tempomat muss bei der ersten Berührung des Bremspedals abschalten.",
     "MR561Ci Tempomat und Geschwindigkeitsbegrenzer"},
    {"es",
     "MR561Ci downloader", "Descarga del programa",
     "Esta es la versión actual del programa con el que los instaladores programan, editan y diagnostican los "
     "módulos MR561Ci.",
     "Versión", "Requiere", "el cable de datos USB y su controlador", "Actualización",
     {"Cierre el downloader.", "Pida a su distribuidor el instalador de esta versión y ejecútelo.",
      "Vuelva a iniciar el downloader; la barra de título muestra la nueva versión."},
     "Sus ajustes y archivos de parámetros se conservan.",
     "Bienvenido, %s", "Página de cliente",
     "Conecte el módulo con el cable de datos, elija el fabricante y el modelo y pulse <b>Programar</b>.",
     "Antes de empezar",
     {"Ponga el contacto y deje el motor parado.", "Mantenga el ordenador conectado a Internet durante la "
      "programación.", "Tras la programación, aquí se abren las instrucciones de montaje del vehículo."},
     "Montaje MR561Ci", "Instrucciones de montaje", "Fabricante", "Vehículo", "Modelo", "Bus", "CAN de alta velocidad",
     "CAN de baja velocidad", "Esquema de cableado", "Código de modelo", "Idioma", "Pasos",
     {"Desconecte el borne negativo de la batería.", "Retire el guarnecido inferior del salpicadero del lado del "
      "conductor.", "Conecte el mazo del módulo al conector del pedal del acelerador (conectores intermedios).",
      "Conecte CAN-H y CAN-L del mazo al par %s como indica el esquema.",
      "Fije el mando en la columna de dirección y pase su cable.",
      "Vuelva a conectar la batería y programe el módulo con el downloader.",
      "Pruebe el control de crucero y el limitador en carretera."},
     "Compruebe la señal de freno: el control de crucero debe desconectarse al primer toque del pedal de freno.",
     "MR561Ci control de crucero y limitador de velocidad"},
    {"fr",
     "MR561Ci downloader", "Téléchargement du programme",
     "Voici la version actuelle du programme avec lequel les installateurs programment, modifient et diagnostiquent "
     "les modules MR561Ci.",
     "Version", "Nécessite", "le câble de données USB et son pilote", "Mise à jour",
     {"Fermez le downloader.", "Demandez à votre distributeur l'installateur de cette version et lancez-le.",
      "Relancez le downloader ; la barre de titre affiche la nouvelle version."},
     "Vos réglages et vos fichiers de paramètres sont conservés.",
     "Bienvenue, %s", "Page client",
     "Reliez le module avec le câble de données, choisissez la marque et le modèle, puis appuyez sur "
     "<b>Programmer</b>.",
     "Avant de commencer",
     {"Mettez le contact, moteur arrêté.", "Gardez l'ordinateur connecté à Internet pendant la programmation.",
      "Après la programmation, la notice de montage du véhicule s'ouvre ici."},
     "Montage MR561Ci", "Notice de montage", "Marque", "Véhicule", "Modèle", "Bus", "CAN haute vitesse",
     "CAN basse vitesse", "Schéma de câblage", "Code modèle", "Langue", "Étapes",
     {"Débranchez la borne négative de la batterie.", "Déposez la garniture inférieure de la planche de bord côté "
      "conducteur.", "Branchez le faisceau du module sur le connecteur de la pédale d'accélérateur (connecteurs "
      "intermédiaires).", "Reliez CAN-H et CAN-L du faisceau à la paire %s comme le montre le schéma.",
      "Fixez la commande sur la colonne de direction et faites passer son câble.",
      "Rebranchez la batterie et programmez le module avec le downloader.",
      "Essayez le régulateur et le limiteur de vitesse sur route."},
     "Vérifiez le signal de frein : le régulateur doit se couper dès le premier appui sur la pédale de frein.",
     "MR561Ci régulateur et limiteur de vitesse"},
    {"it",
     "MR561Ci downloader", "Download del programma",
     "Questa è la versione attuale del programma con cui gli installatori programmano, modificano e diagnosticano i "
     "moduli MR561Ci.",
     "Versione", "Richiede", "il cavo dati USB e il suo driver", "Aggiornamento",
     {"Chiudere il downloader.", "Chiedere al distributore il programma di installazione di questa versione ed "
      "eseguirlo.", "Riavviare il downloader; la barra del titolo mostra la nuova versione."},
     "Le impostazioni e i file dei parametri restano dove sono.",
     "Benvenuto, %s", "Pagina cliente",
     "Collegare il modulo con il cavo dati, scegliere la marca e il modello, poi premere <b>Programma</b>.",
     "Prima di iniziare",
     {"Inserire il quadro e lasciare il motore spento.", "Tenere il computer collegato a Internet durante la "
      "programmazione.", "Dopo la programmazione qui si apre l'istruzione di montaggio del veicolo."},
     "Montaggio MR561Ci", "Istruzioni di montaggio", "Marca", "Veicolo", "Modello", "Bus", "CAN ad alta velocità",
     "CAN a bassa velocità", "Schema elettrico", "Codice modello", "Lingua", "Passaggi",
     {"Scollegare il morsetto negativo della batteria.", "Rimuovere il rivestimento inferiore del cruscotto lato "
      "guida.", "Collegare il cablaggio del modulo al connettore del pedale dell'acceleratore (connettori passanti).",
      "Collegare CAN-H e CAN-L del cablaggio alla coppia %s come mostra lo schema.",
      "Fissare il comando al piantone dello sterzo e posarne il cavo.",
      "Ricollegare la batteria e programmare il modulo con il downloader.",
      "Provare cruise control e limitatore di velocità su strada."},
     "Controllare il segnale del freno: il cruise control deve disinserirsi al primo tocco del pedale del freno.",
     "MR561Ci cruise control e limitatore di velocità"},
    {"nl",
     "MR561Ci-downloader", "Programma downloaden",
     "Dit is de huidige versie van het programma waarmee inbouwers MR561Ci-modules programmeren, bewerken en "
     "diagnosticeren.",
     "Versie", "Vereist", "de USB-datakabel en het stuurprogramma", "Bijwerken",
     {"Sluit de downloader.", "Vraag uw distributeur om het installatieprogramma van deze versie en voer het uit.",
      "Start de downloader opnieuw; de titelbalk toont de nieuwe versie."},
     "Uw instellingen en parameterbestanden blijven bewaard.",
     "Welkom, %s", "Klantpagina",
     "Verbind de module met de datakabel, kies het merk en het model en druk dan op <b>Programmeer</b>.",
     "Voordat u begint",
     {"Zet het contact aan en laat de motor uit.", "Houd de computer tijdens het programmeren met internet "
      "verbonden.", "Na het programmeren opent hier de inbouwhandleiding van de auto."},
     "MR561Ci-inbouw", "Inbouwhandleiding", "Merk", "Auto", "Model", "Bus", "High-speed CAN", "Low-speed CAN",
     "Bedradingsschema", "Modelcode", "Taal", "Stappen",
     {"Maak de minpool van de accu los.", "Verwijder de onderste dashboardafdekking aan de bestuurderskant.",
      "Sluit de kabelboom van de module aan op de stekker van het gaspedaal (tussenstekkers).",
      "Sluit CAN-H en CAN-L van de kabelboom aan op het %s-paar zoals het schema laat zien.",
      "Monteer de bediening op de stuurkolom en leg de kabel.",
      "Sluit de accu weer aan en programmeer de module met de downloader.",
      "Test cruise control en snelheidsbegrenzer op de weg."},
     "Controleer het remsignaal: de cruise control moet bij de eerste aanraking van het rempedaal uitschakelen.",
     "MR561Ci cruise control en snelheidsbegrenzer"},
};

// Lower-cases at most the first two characters, so "DE-at" gives "de", "French" gives "fr", and a
// one-character value such as "*" stays one character long. The cast to unsigned char keeps
// std::tolower defined for bytes above 127, such as those in UTF-8 text.
std::string Lower2(const std::string& s) {
    std::string out;
    for (char c : s.substr(0, 2)) out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Exact, case-sensitive match against the table's codes; callers pass Lower2 output so case
// differences are already gone.
bool Have(const std::string& code) {
    for (const PageTexts& t : kTexts)
        if (code == t.code) return true;
    return false;
}

} // namespace

// Linear search by exact code; any code not in the table, including an upper-case one, gets the
// first entry ("en"). The reference points into the static table, so it stays valid for the whole
// run.
const PageTexts& PageTextsFor(const std::string& code) {
    for (const PageTexts& t : kTexts)
        if (code == t.code) return t;
    return kTexts[0];
}

// Always returns a code the table contains ("en" is in it), so PageTextsFor never has to fall back
// when given this result. The query value wins over the header, letting a link force a language
// whatever the browser prefers.
std::string PageLanguage(const HttpRequest& req) {
    // Only the first two letters count: "lang=FR" and "lang=french" both give "fr", while
    // "lang=pt" is not in the table and lets the header decide.
    const std::string asked = Lower2(QueryValue(req.query, "lang"));
    if (Have(asked)) return asked;
    // "de-DE,de;q=0.9,en;q=0.8": the first language is the one preferred.
    const auto it = req.headers.find("accept-language");
    if (it != req.headers.end()) {
        // Only the first language of the list is looked at and q-values are ignored:
        // "pt-BR,fr;q=0.9" gives "pt", which the table lacks, so the result is "en" even though
        // French is listed.
        const std::string first = Lower2(it->second);
        // A value shorter than two characters, such as "*", is rejected by the size check before
        // the table is searched.
        if (first.size() == 2 && Have(first)) return first;
    }
    // Neither the query nor the header named a language the table has.
    return "en";
}
