<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>Help</name>
    <message>
        <source>Help</source>
        <translation>Aide</translation>
    </message>
    <message>
        <source>About</source>
        <translation>À propos</translation>
    </message>
    <message>
        <source>The user guide (F1)</source>
        <translation>Le guide de l&apos;utilisateur (F1)</translation>
    </message>
    <message>
        <source>Version and licences</source>
        <translation>Version et licences</translation>
    </message>
    <message>
        <source>The user guide is not installed.</source>
        <translation>Le guide de l&apos;utilisateur n&apos;est pas installé.</translation>
    </message>
    <message>
        <source>Looked for:</source>
        <translation>Fichiers cherchés :</translation>
    </message>
    <message>
        <source>The system&apos;s browser did not open the user guide:</source>
        <translation>Le navigateur du système n&apos;a pas ouvert le guide de l&apos;utilisateur :</translation>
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
        <translation>Bibliothèques livrées avec le programme et leurs licences :</translation>
    </message>
    <message>
        <source>public domain</source>
        <translation>domaine public</translation>
    </message>
    <message>
        <source>The licence texts: %1</source>
        <translation>Les textes des licences : %1</translation>
    </message>
    <message>
        <source>The support file could not be written:</source>
        <translation>Le fichier d&apos;assistance n&apos;a pas pu être écrit :</translation>
    </message>
    <message>
        <source>The support file is written:</source>
        <translation>Le fichier d&apos;assistance est écrit :</translation>
    </message>
    <message>
        <source>Passwords and keys are masked; it holds the last backup of each module&apos;s parameter set. Mail it to the service desk.</source>
        <translation>Les mots de passe et les clés sont masqués ; il contient la dernière sauvegarde du jeu de paramètres de chaque module. Envoyez-le au service d&apos;assistance.</translation>
    </message>
    <message>
        <source>Passwords and keys are masked; it holds no parameter set. Mail it to the service desk.</source>
        <translation>Les mots de passe et les clés sont masqués ; il ne contient aucun jeu de paramètres. Envoyez-le au service d&apos;assistance.</translation>
    </message>
    <message>
        <source>Save a support file...</source>
        <translation>Enregistrer un fichier d&apos;assistance...</translation>
    </message>
    <message>
        <source>include the last backups (parameter sets)</source>
        <translation>inclure les dernières sauvegardes (jeux de paramètres)</translation>
    </message>
</context>
<context>
    <name>Messages</name>
    <message>
        <source>Reports of earlier programmings wait for %1, the web service they were made for.</source>
        <translation>Les rapports de programmations antérieures attendent %1, le service web pour lequel ils ont été faits.</translation>
    </message>
    <message>
        <source>The settings now name %1.</source>
        <translation>Les paramètres indiquent maintenant %1.</translation>
    </message>
    <message>
        <source>Send them to %1 instead?</source>
        <translation>Les envoyer plutôt à %1 ?</translation>
    </message>
    <message>
        <source> Yes: Send them there now.</source>
        <translation> Oui : Les y envoyer maintenant.</translation>
    </message>
    <message>
        <source> No: Keep them for the service they were made for.</source>
        <translation> Non : Les garder pour le service pour lequel ils ont été faits.</translation>
    </message>
    <message>
        <source>Reports for another web service</source>
        <translation>Rapports pour un autre service web</translation>
    </message>
    <message>
        <source>programming</source>
        <translation>programmation</translation>
    </message>
    <message>
        <source>write</source>
        <translation>écriture</translation>
    </message>
    <message>
        <source>restore</source>
        <translation>restauration</translation>
    </message>
    <message>
        <source>module write</source>
        <translation>écriture du module</translation>
    </message>
    <message>
        <source>tuning</source>
        <translation>réglage</translation>
    </message>
    <message>
        <source>%1 cannot be written (disk full): nothing was written to the module. Free space in %2, then try again.</source>
        <translation>Impossible d&apos;écrire %1 (disque plein) : rien n&apos;a été écrit dans le module. Libérez de la place dans %2, puis réessayez.</translation>
    </message>
    <message>
        <source>%1 cannot be written (read-only): nothing was written to the module. Make %2 writable, then try again.</source>
        <translation>Impossible d&apos;écrire %1 (lecture seule) : rien n&apos;a été écrit dans le module. Rendez %2 accessible en écriture, puis réessayez.</translation>
    </message>
    <message>
        <source>%1 cannot be written (held by another program): nothing was written to the module. Close the program that holds %2, then try again.</source>
        <translation>Impossible d&apos;écrire %1 (tenu par un autre programme) : rien n&apos;a été écrit dans le module. Fermez le programme qui tient %2, puis réessayez.</translation>
    </message>
    <message>
        <source>%1 cannot be written: nothing was written to the module. Check %2, then try again.</source>
        <translation>Impossible d&apos;écrire %1 : rien n&apos;a été écrit dans le module. Vérifiez %2, puis réessayez.</translation>
    </message>
    <message>
        <source>The history</source>
        <translation>l&apos;historique</translation>
    </message>
    <message>
        <source>The backup of the module&apos;s set</source>
        <translation>la sauvegarde du jeu de paramètres du module</translation>
    </message>
    <message>
        <source>Checked after an unconfirmed write (%1: %2): the module holds the new parameter set.</source>
        <translation>Vérifié après une écriture non confirmée (%1: %2) : le module contient le nouveau jeu de paramètres.</translation>
    </message>
    <message>
        <source>Checked after an unconfirmed write (%1: %2): the module still holds its earlier parameter set; the write did not take, do it again.</source>
        <translation>Vérifié après une écriture non confirmée (%1: %2) : le module contient toujours son jeu de paramètres précédent ; l&apos;écriture n&apos;a pas pris, refaites-la.</translation>
    </message>
    <message>
        <source>Checked after an unconfirmed write (%1: %2): the module holds neither the new nor its earlier parameter set; read it (Edit, Read) before the car is driven.</source>
        <translation>Vérifié après une écriture non confirmée (%1: %2) : le module ne contient ni le nouveau jeu de paramètres ni le précédent ; relisez-le (Modifier, Lire) avant de rouler.</translation>
    </message>
    <message>
        <source>Not confirmed: the module fell silent after the new set was sent, so it may hold the new set or its earlier one. Check the cable and the power, then connect again: the program then checks the module and says what it holds.</source>
        <translation>Non confirmé : le module s&apos;est tu après l&apos;envoi du nouveau jeu ; il peut contenir le nouveau jeu ou le précédent. Vérifiez le câble et l&apos;alimentation, puis reconnectez : le programme vérifie alors le module et dit ce qu&apos;il contient.</translation>
    </message>
    <message>
        <source>Checking the module&apos;s last write</source>
        <translation>Vérification de la dernière écriture du module</translation>
    </message>
    <message>
        <source>Catalogue incomplete:</source>
        <translation>Catalogue incomplet :</translation>
    </message>
    <message>
        <source>Lists refreshed - catalogue incomplete:</source>
        <translation>Listes actualisées - catalogue incomplet :</translation>
    </message>
    <message>
        <source>Invalid user, input again</source>
        <translation>Utilisateur invalide, veuillez ressaisir</translation>
    </message>
    <message>
        <source>INFO</source>
        <translation>INFO</translation>
    </message>
    <message>
        <source>Loading the car&apos;s parameter set</source>
        <translation>Chargement du jeu de paramètres du véhicule</translation>
    </message>
    <message>
        <source>Download SVT Success</source>
        <translation>SVT téléchargé</translation>
    </message>
    <message>
        <source>Do you want to program another unit?</source>
        <translation>Voulez-vous programmer un autre boîtier ?</translation>
    </message>
    <message>
        <source>Same car model?</source>
        <translation>Même modèle de véhicule ?</translation>
    </message>
    <message>
        <source>Programming</source>
        <translation>Programmer</translation>
    </message>
    <message>
        <source>Confirm Model</source>
        <translation>Confirmer</translation>
    </message>
    <message>
        <source>CANCEL</source>
        <translation>ANNULÉ</translation>
    </message>
    <message>
        <source>Connecting to the module</source>
        <translation>Connexion au module</translation>
    </message>
    <message>
        <source>Device error</source>
        <translation>Erreur appareil</translation>
    </message>
    <message>
        <source>Reading the programming record</source>
        <translation>Lecture de l&apos;enregistrement de programmation</translation>
    </message>
    <message>
        <source>Programming the module</source>
        <translation>Programmation du module</translation>
    </message>
    <message>
        <source>Get CAN</source>
        <translation>Obtenir CAN</translation>
    </message>
    <message>
        <source>Writing the programming record</source>
        <translation>Écriture de l&apos;enregistrement de programmation</translation>
    </message>
    <message>
        <source>Successfully programmming</source>
        <translation>Programmation réussie</translation>
    </message>
    <message>
        <source>Successfully programm, make sure learn pedal before operation</source>
        <translation>Programmé ; apprendre la pédale avant usage</translation>
    </message>
    <message>
        <source>Asking for the instruction</source>
        <translation>Demande de la notice</translation>
    </message>
    <message>
        <source>Get instruction</source>
        <translation>Notice</translation>
    </message>
    <message>
        <source>Not found</source>
        <translation>Introuvable</translation>
    </message>
    <message>
        <source>Link</source>
        <translation>Lien</translation>
    </message>
    <message>
        <source>Logout</source>
        <translation>Déconnexion</translation>
    </message>
    <message>
        <source>Successfully programmming
Please learn pedal before operation!</source>
        <translation>Programmation réussie
Veuillez faire l&apos;apprentissage de la pédale avant utilisation !</translation>
    </message>
    <message>
        <source>Pedal Warning</source>
        <translation>Avertissement pédale</translation>
    </message>
    <message>
        <source>Instruction</source>
        <translation>Notice</translation>
    </message>
    <message>
        <source> Select manufacturer and car model before get instruction </source>
        <translation> Choisir constructeur et modèle avant la notice </translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>Select car to program

1: Select manufacture

2: Select car model</source>
        <translation>Choisir le véhicule à programmer

1 : Choisir le constructeur

2 : Choisir le modèle</translation>
    </message>
    <message>
        <source> Select the manufacture and car model before programming </source>
        <translation> Choisir constructeur et modèle avant de programmer </translation>
    </message>
    <message>
        <source>Confirm selection</source>
        <translation>Confirmer la sélection</translation>
    </message>
    <message>
        <source>Device Error:%1 Try again?</source>
        <translation>Erreur appareil : %1 Réessayer ?</translation>
    </message>
    <message>
        <source>Error: %1</source>
        <translation>Erreur : %1</translation>
    </message>
    <message>
        <source>Could not save %1</source>
        <translation>Impossible d&apos;enregistrer %1</translation>
    </message>
    <message>
        <source>Successfully (%1)write Prgramming Information:%2</source>
        <translation>Informations de programmation écrites (%1) : %2</translation>
    </message>
    <message>
        <source>%1(Fail:%2): Write Prgramming Information</source>
        <translation>%1 (Échec %2) : écriture des informations de programmation</translation>
    </message>
    <message>
        <source>%1 (Fail:%2)</source>
        <translation>%1 (Échec %2)</translation>
    </message>
    <message>
        <source>%1(Fail:%2)</source>
        <translation>%1 (Échec %2)</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a valid integer value</source>
        <translation>&apos;%1&apos; n&apos;est pas un nombre entier valide</translation>
    </message>
    <message>
        <source>Edit :%1</source>
        <translation>Modifier : %1</translation>
    </message>
    <message>
        <source>(%1)</source>
        <translation>(%1)</translation>
    </message>
    <message>
        <source>Programming </source>
        <translation>Programmer </translation>
    </message>
    <message>
        <source>Get instruction </source>
        <translation>Obtenir la notice </translation>
    </message>
    <message>
        <source>Web server error, try again?</source>
        <translation>Erreur du serveur web, réessayer ?</translation>
    </message>
    <message>
        <source>Make sure the internet accessible.</source>
        <translation>Vérifiez l&apos;accès à Internet.</translation>
    </message>
    <message>
        <source> Yes: Retry</source>
        <translation> Oui : Réessayer</translation>
    </message>
    <message>
        <source> No: Maintain SVT only.</source>
        <translation> Non : Gérer le SVT seulement.</translation>
    </message>
    <message>
        <source> No: Exit this program.</source>
        <translation> Non : Quitter le programme.</translation>
    </message>
    <message>
        <source> No: Keep the lists as they are.</source>
        <translation> Non : Garder les listes telles quelles.</translation>
    </message>
    <message>
        <source> *Make sure MR561Ci module linking to this computer.* </source>
        <translation> *Vérifiez que le module MR561Ci est relié à cet ordinateur.* </translation>
    </message>
    <message>
        <source>Asking the web service</source>
        <translation>Interrogation du service web</translation>
    </message>
    <message>
        <source>Server link</source>
        <translation>Serveur</translation>
    </message>
    <message>
        <source>Reading the parameter set</source>
        <translation>Lecture du jeu de paramètres</translation>
    </message>
    <message>
        <source>Error load from ECU</source>
        <translation>Erreur de lecture du boîtier</translation>
    </message>
    <message>
        <source>MR561Ci CAN downloader</source>
        <translation>MR561Ci CAN downloader</translation>
    </message>
    <message>
        <source>There is no data link driver present
 Would you like to install the driver?</source>
        <translation>Aucun pilote de câble de données présent
 Voulez-vous installer le pilote ?</translation>
    </message>
    <message>
        <source>Scanning parameter sets</source>
        <translation>Contrôle des jeux de paramètres</translation>
    </message>
    <message>
        <source>Scanning CAN data</source>
        <translation>Contrôle des données CAN</translation>
    </message>
    <message>
        <source>Error Report</source>
        <translation>Rapport d&apos;erreur</translation>
    </message>
    <message>
        <source>NA</source>
        <translation>N/D</translation>
    </message>
    <message>
        <source>Command module key is hold over 20 seconds</source>
        <translation>Touche de la commande maintenue plus de 20 secondes</translation>
    </message>
    <message>
        <source>Acceleration speed is over 9 Km/hr</source>
        <translation>Accélération supérieure à 9 km/h</translation>
    </message>
    <message>
        <source>Speed drops down below 33 Km/hr</source>
        <translation>La vitesse descend sous 33 km/h</translation>
    </message>
    <message>
        <source>Speed runs up over 250 Km/hr</source>
        <translation>La vitesse dépasse 250 km/h</translation>
    </message>
    <message>
        <source>Speed drops down below 75% set speed</source>
        <translation>La vitesse descend sous 75 % de la consigne</translation>
    </message>
    <message>
        <source>Speed runs up over 150% set speed</source>
        <translation>La vitesse dépasse 150 % de la consigne</translation>
    </message>
    <message>
        <source>Pedal signals error</source>
        <translation>Erreur des signaux de pédale</translation>
    </message>
    <message>
        <source>RPM increase abnormally</source>
        <translation>Régime en hausse anormale</translation>
    </message>
    <message>
        <source>Pedal voltage too high</source>
        <translation>Tension de pédale trop élevée</translation>
    </message>
    <message>
        <source>Pedal voltage too low</source>
        <translation>Tension de pédale trop faible</translation>
    </message>
    <message>
        <source>Software clutch reason 1</source>
        <translation>Débrayage logiciel, cause 1</translation>
    </message>
    <message>
        <source>Software clutch reason 2</source>
        <translation>Débrayage logiciel, cause 2</translation>
    </message>
    <message>
        <source>Software clutch reason 3</source>
        <translation>Débrayage logiciel, cause 3</translation>
    </message>
    <message>
        <source>Software clutch reason 4</source>
        <translation>Débrayage logiciel, cause 4</translation>
    </message>
    <message>
        <source>Software clutch reason 5</source>
        <translation>Débrayage logiciel, cause 5</translation>
    </message>
    <message>
        <source>Software clutch reason 6</source>
        <translation>Débrayage logiciel, cause 6</translation>
    </message>
    <message>
        <source> Edit SVT </source>
        <translation> Modifier le SVT </translation>
    </message>
    <message>
        <source>Override CAN?</source>
        <translation>Remplacer le CAN ?</translation>
    </message>
    <message>
        <source>Incorrect file</source>
        <translation>Fichier incorrect</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Avertissement</translation>
    </message>
    <message>
        <source>Do you want to override CAN data?</source>
        <translation>Voulez-vous remplacer les données CAN ?</translation>
    </message>
    <message>
        <source>CONFIRM</source>
        <translation>CONFIRMER</translation>
    </message>
    <message>
        <source>Already exists! Overwrite?</source>
        <translation>Existe déjà ! Écraser ?</translation>
    </message>
    <message>
        <source>Confirm override</source>
        <translation>Confirmer le remplacement</translation>
    </message>
    <message>
        <source>Done:</source>
        <translation>Terminé :</translation>
    </message>
    <message>
        <source>Done confirm</source>
        <translation>Terminé</translation>
    </message>
    <message>
        <source> MR561Ci DOWNLOAD PROGRAM  VER:%1</source>
        <translation> MR561Ci PROGRAMME DE TÉLÉCHARGEMENT  VER:%1</translation>
    </message>
    <message>
        <source>Asking the module for its parameter set</source>
        <translation>Lecture du jeu de paramètres du module</translation>
    </message>
    <message>
        <source>Local Web is not accessible!</source>
        <translation>Web local inaccessible !</translation>
    </message>
    <message>
        <source>MR561Ci not found%1</source>
        <translation>MR561Ci introuvable%1</translation>
    </message>
    <message>
        <source>Please install the device!%1</source>
        <translation>Installez l&apos;appareil !%1</translation>
    </message>
    <message>
        <source>CAN&apos;t load CAN data%1</source>
        <translation>Données CAN non chargées%1</translation>
    </message>
    <message>
        <source>Not exists in server.%1</source>
        <translation>Absent du serveur.%1</translation>
    </message>
    <message>
        <source>Local Web is not accessible!%1</source>
        <translation>Web local inaccessible !%1</translation>
    </message>
    <message>
        <source>Write SVT Error: the module did not keep the parameter set</source>
        <translation>Erreur d&apos;écriture SVT : le module n&apos;a pas conservé le jeu de paramètres</translation>
    </message>
    <message>
        <source>Write SVT Error: the module&apos;s parameter set could not be kept first:</source>
        <translation>Erreur d&apos;écriture SVT : le jeu de paramètres du module n&apos;a pas pu être sauvegardé avant :</translation>
    </message>
    <message>
        <source>nothing was written to the module: it keeps its parameter set</source>
        <translation>rien n&apos;a été écrit dans le module : il garde son jeu de paramètres</translation>
    </message>
    <message>
        <source>the module cannot be asked which parameter set it holds</source>
        <translation>impossible de demander au module quel jeu de paramètres il contient</translation>
    </message>
    <message>
        <source>the module holds the new parameter set</source>
        <translation>le module contient le nouveau jeu de paramètres</translation>
    </message>
    <message>
        <source>the module still holds its previous parameter set</source>
        <translation>le module contient toujours son jeu de paramètres précédent</translation>
    </message>
    <message>
        <source>the module holds neither the new nor its previous parameter set</source>
        <translation>le module ne contient ni le nouveau ni son précédent jeu de paramètres</translation>
    </message>
    <message>
        <source>the module does not hold the new parameter set</source>
        <translation>le module ne contient pas le nouveau jeu de paramètres</translation>
    </message>
    <message>
        <source>backup of its earlier set:</source>
        <translation>sauvegarde du jeu précédent :</translation>
    </message>
    <message>
        <source>programming record not updated:</source>
        <translation>enregistrement de programmation non mis à jour :</translation>
    </message>
    <message>
        <source>it could not be read first</source>
        <translation>il n&apos;a pas pu être lu avant</translation>
    </message>
    <message>
        <source>the module did not confirm it</source>
        <translation>le module ne l&apos;a pas confirmé</translation>
    </message>
    <message>
        <source>keeps no record</source>
        <translation>ne garde pas d&apos;enregistrement</translation>
    </message>
    <message>
        <source>Trouble codes not cleared:</source>
        <translation>Codes défaut non effacés :</translation>
    </message>
    <message>
        <source>cannot clear them; nothing was sent.</source>
        <translation>ne peut pas les effacer ; rien n&apos;a été envoyé.</translation>
    </message>
    <message>
        <source>the module did not confirm the cleared counters</source>
        <translation>le module n&apos;a pas confirmé les compteurs effacés</translation>
    </message>
    <message>
        <source>Trouble codes not read:</source>
        <translation>Codes défaut non lus :</translation>
    </message>
    <message>
        <source>The list shows the counters as they were last read.</source>
        <translation>La liste montre les compteurs lus la dernière fois.</translation>
    </message>
    <message>
        <source>The scan stopped:</source>
        <translation>L&apos;analyse s&apos;est arrêtée :</translation>
    </message>
    <message>
        <source>Enter your dealer name.</source>
        <translation>Saisissez votre nom de revendeur.</translation>
    </message>
    <message>
        <source>Parameter set written and read back</source>
        <translation>Jeu de paramètres écrit et relu</translation>
    </message>
    <message>
        <source>Parameter set written</source>
        <translation>Jeu de paramètres écrit</translation>
    </message>
    <message>
        <source>Settings...</source>
        <translation>Paramètres...</translation>
    </message>
    <message>
        <source>Parameter set written and read back; backup: %1</source>
        <translation>Jeu de paramètres écrit et relu ; sauvegarde : %1</translation>
    </message>
    <message>
        <source>Parameter set written; backup: %1</source>
        <translation>Jeu de paramètres écrit ; sauvegarde : %1</translation>
    </message>
    <message>
        <source>Parameter set saved as %1</source>
        <translation>Jeu de paramètres enregistré sous %1</translation>
    </message>
    <message>
        <source>Lists refreshed</source>
        <translation>Listes actualisées</translation>
    </message>
    <message>
        <source> Settings...: check the web service address.</source>
        <translation> Paramètres... : vérifiez l&apos;adresse du service web.</translation>
    </message>
    <message>
        <source>Write SVT Error: the write was acknowledged but not verified: the module did not answer the read-back</source>
        <translation>Erreur d&apos;écriture SVT : l&apos;écriture a été confirmée mais non vérifiée : le module n&apos;a pas répondu à la relecture</translation>
    </message>
    <message>
        <source>Sending the reports that wait for the web service</source>
        <translation>Envoi des rapports en attente au service web</translation>
    </message>
    <message>
        <source>report waiting: the web service could not take the completion report; it is kept and sent later</source>
        <translation>rapport en attente : le service web n&apos;a pas pu recevoir le rapport de fin ; il est conservé et sera envoyé plus tard</translation>
    </message>
    <message>
        <source>the report could not be kept to send later:</source>
        <translation>le rapport n&apos;a pas pu être conservé pour un envoi ultérieur :</translation>
    </message>
    <message>
        <source>%1 programmed.</source>
        <translation>%1 programmé.</translation>
    </message>
    <message>
        <source>%1 programmed. Learn the pedal before use.</source>
        <translation>%1 programmé. Faites l&apos;apprentissage de la pédale avant l&apos;utilisation.</translation>
    </message>
    <message>
        <source>%1 programmed. The web service was not told yet: it will be told when it is back.</source>
        <translation>%1 programmé. Le service web n&apos;en est pas encore informé : il le sera dès son retour.</translation>
    </message>
    <message>
        <source>Not programmed: the web service refused the car (%1). Choose the car again or ask the service.</source>
        <translation>Non programmé : le service web a refusé le véhicule (%1). Choisissez à nouveau le véhicule ou contactez le service.</translation>
    </message>
    <message>
        <source>Ports tried: %1</source>
        <translation>Ports essayés : %1</translation>
    </message>
    <message>
        <source>Not programmed: the module did not answer. Check the cable, the ignition and the power, then press Programming again.</source>
        <translation>Non programmé : le module n&apos;a pas répondu. Vérifiez le câble, le contact et l&apos;alimentation, puis appuyez de nouveau sur Programmer.</translation>
    </message>
    <message>
        <source>Not programmed: the web service could not be reached. Check the internet connection and the settings, then press Programming again.</source>
        <translation>Non programmé : le service web est injoignable. Vérifiez la connexion Internet et les paramètres, puis appuyez de nouveau sur Programmer.</translation>
    </message>
    <message>
        <source>Stopped during the write: see the History for what the module holds.</source>
        <translation>Arrêté pendant l&apos;écriture : l&apos;historique indique ce que contient le module.</translation>
    </message>
    <message>
        <source>No serial port was found.</source>
        <translation>Aucun port série n&apos;a été trouvé.</translation>
    </message>
    <message>
        <source> Settings...: name the port of the cable.</source>
        <translation> Paramètres... : indiquez le port du câble.</translation>
    </message>
    <message>
        <source>No module answered, and the cable&apos;s driver (Prolific PL2303, Linux module pl2303) is not loaded.</source>
        <translation>Aucun module n&apos;a répondu et le pilote du câble (Prolific PL2303, module Linux pl2303) n&apos;est pas chargé.</translation>
    </message>
    <message>
        <source>Plug the cable in again, or load the driver with: sudo modprobe pl2303</source>
        <translation>Rebranchez le câble ou chargez le pilote avec : sudo modprobe pl2303</translation>
    </message>
    <message>
        <source>No module answered, and the cable&apos;s driver (Prolific PL2303: ser2pl.sys / ser2pl64.sys) is not installed.</source>
        <translation>Aucun module n&apos;a répondu et le pilote du câble (Prolific PL2303 : ser2pl.sys / ser2pl64.sys) n&apos;est pas installé.</translation>
    </message>
    <message>
        <source>Install it from the cable&apos;s maker, then plug the cable in again.</source>
        <translation>Installez-le depuis le fabricant du câble, puis rebranchez le câble.</translation>
    </message>
    <message>
        <source> Yes: start the driver installer.</source>
        <translation> Oui : lancer l&apos;installateur du pilote.</translation>
    </message>
    <message>
        <source> Retry: look for the module again.</source>
        <translation> Réessayer : rechercher à nouveau le module.</translation>
    </message>
    <message>
        <source> Close: end the program.</source>
        <translation> Fermer : quitter le programme.</translation>
    </message>
    <message>
        <source>The driver installer was started. When it has finished, plug the cable in again, then press OK to look for the module again.</source>
        <translation>L&apos;installateur du pilote a été lancé. Quand il a terminé, rebranchez le câble puis appuyez sur OK pour rechercher à nouveau le module.</translation>
    </message>
    <message>
        <source>The program ends: no module answered. Start it again once the cable and its driver are in place.</source>
        <translation>Le programme se termine : aucun module n&apos;a répondu. Relancez-le une fois le câble et son pilote en place.</translation>
    </message>
    <message>
        <source>%1 programmed. The web service was told at %2.</source>
        <translation>%1 programmé. Le service web a été informé à %2.</translation>
    </message>
    <message>
        <source>The web service was told at %1.</source>
        <translation>Le service web a été informé à %1.</translation>
    </message>
    <message>
        <source>The instruction could not be fetched (%1): it is shown once the web service answers again (&quot;Reflash_List&quot;).</source>
        <translation>La notice n&apos;a pas pu être obtenue (%1) : elle s&apos;affiche dès que le service web répond de nouveau (« Reflash_List »).</translation>
    </message>
    <message>
        <source>Parameter set: the car&apos;s own file %1, not the web service&apos;s.</source>
        <translation>Jeu de paramètres : le fichier propre du véhicule %1, pas celui du service web.</translation>
    </message>
    <message>
        <source>Shown: the parameter set of the file %1</source>
        <translation>Affiché : le jeu de paramètres du fichier %1</translation>
    </message>
    <message>
        <source>Shown: the parameter set read from the module %1</source>
        <translation>Affiché : le jeu de paramètres lu dans le module %1</translation>
    </message>
    <message>
        <source>Shown: the web service&apos;s parameter set for %1</source>
        <translation>Affiché : le jeu de paramètres du service web pour %1</translation>
    </message>
    <message>
        <source>Shown: the car&apos;s own file %1 (it replaces the web service&apos;s set for this car)</source>
        <translation>Affiché : le fichier propre du véhicule %1 (il remplace le jeu du service web pour ce véhicule)</translation>
    </message>
    <message>
        <source>Shown: the parameter set last programmed, for %1</source>
        <translation>Affiché : le dernier jeu de paramètres programmé, pour %1</translation>
    </message>
    <message>
        <source>Shown: the program&apos;s empty parameter set</source>
        <translation>Affiché : le jeu de paramètres vide du programme</translation>
    </message>
    <message>
        <source>Save this parameter set as the car&apos;s own file for %1?</source>
        <translation>Enregistrer ce jeu de paramètres comme fichier propre du véhicule %1 ?</translation>
    </message>
    <message>
        <source>Every later programming of %1 then writes it instead of the web service&apos;s set (%2).</source>
        <translation>Chaque programmation ultérieure de %1 écrira alors celui-ci au lieu du jeu du service web (%2).</translation>
    </message>
    <message>
        <source>Saved as %1: every later programming of %2 writes it instead of the web service&apos;s set.</source>
        <translation>Enregistré sous %1 : chaque programmation ultérieure de %2 l&apos;écrira au lieu du jeu du service web.</translation>
    </message>
    <message>
        <source>Write the parameter set to the module %1?</source>
        <translation>Écrire le jeu de paramètres dans le module %1 ?</translation>
    </message>
    <message>
        <source>Not programmed: the car&apos;s CAN data from the web service did not pass the program&apos;s check (%1). Nothing was written to the module; tell the service desk which car it was.</source>
        <translation>Non programmé : les données CAN du véhicule fournies par le service web n&apos;ont pas passé le contrôle du programme (%1). Rien n&apos;a été écrit dans le module ; indiquez le véhicule au service d&apos;assistance.</translation>
    </message>
</context>
<context>
    <name>PageBrowser</name>
    <message>
        <source>Open in browser</source>
        <translation>Ouvrir dans le navigateur</translation>
    </message>
    <message>
        <source>only http and https addresses are shown here</source>
        <translation>seules les adresses http et https sont affichées ici</translation>
    </message>
    <message>
        <source>The page cannot be shown</source>
        <translation>La page ne peut pas être affichée</translation>
    </message>
    <message>
        <source>Not opened: %1</source>
        <translation>Non ouvert : %1</translation>
    </message>
</context>
<context>
    <name>QtSpeedChart</name>
    <message>
        <source>Vehicle speed</source>
        <translation>Vitesse</translation>
    </message>
    <message>
        <source>Engine speed</source>
        <translation>Régime</translation>
    </message>
    <message>
        <source>Throttle</source>
        <translation>Accélérateur</translation>
    </message>
    <message>
        <source>-60 s</source>
        <translation>-60 s</translation>
    </message>
    <message>
        <source>now</source>
        <translation>maintenant</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>Manufacture</source>
        <translation>Marque</translation>
    </message>
    <message>
        <source>Model</source>
        <translation>Modèle</translation>
    </message>
    <message>
        <source>Transmission</source>
        <translation>Boîte</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>Manuelle</translation>
    </message>
    <message>
        <source>Automatic</source>
        <translation>Automatique</translation>
    </message>
    <message>
        <source>Programming</source>
        <translation>Programmer</translation>
    </message>
    <message>
        <source>Program data in cruise control</source>
        <translation>Programmer les données dans le régulateur</translation>
    </message>
    <message>
        <source>Goback</source>
        <translation>Précédent</translation>
    </message>
    <message>
        <source>Goforward</source>
        <translation>Suivant</translation>
    </message>
    <message>
        <source>SCAN_SVT</source>
        <translation>SCAN_SVT</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Modifier</translation>
    </message>
    <message>
        <source>Edit cruise control parameters</source>
        <translation>Modifier les paramètres du régulateur</translation>
    </message>
    <message>
        <source>SCAN</source>
        <translation>SCAN</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>Télécharger</translation>
    </message>
    <message>
        <source>Reflash_List</source>
        <translation>Actualiser</translation>
    </message>
    <message>
        <source>Select manufacturer</source>
        <translation>Choisir la marque</translation>
    </message>
    <message>
        <source>Select car model</source>
        <translation>Choisir le modèle</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Suivant</translation>
    </message>
    <message>
        <source>Checking the parameter sets of the catalogue...</source>
        <translation>Contrôle des jeux de paramètres du catalogue...</translation>
    </message>
    <message>
        <source>Scanning the CAN data of the catalogue...</source>
        <translation>Contrôle des données CAN du catalogue...</translation>
    </message>
    <message>
        <source>History</source>
        <translation>Historique</translation>
    </message>
    <message>
        <source>What was programmed into which module</source>
        <translation>Ce qui a été programmé dans quel module</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Paramètres</translation>
    </message>
    <message>
        <source>Web service address, serial ports, trace, language</source>
        <translation>Adresse du service web, ports série, trace, langue</translation>
    </message>
    <message>
        <source>The web service cannot be reached, so no car can be programmed now. &quot;Edit&quot; changes the module&apos;s parameter set; &quot;Reflash_List&quot; asks the web service again.</source>
        <translation>Le service web est injoignable : aucun véhicule ne peut être programmé pour l&apos;instant. « Modifier » change le jeu de paramètres du module ; « Actualiser » interroge à nouveau le service web.</translation>
    </message>
    <message>
        <source>Choose the manufacturer and the car model, then press &quot;Programming&quot;.</source>
        <translation>Choisissez la marque et le modèle du véhicule, puis appuyez sur « Programmer ».</translation>
    </message>
    <message>
        <source> - &quot;Reflash_List&quot; sends them</source>
        <translation> – « Actualiser » les envoie</translation>
    </message>
    <message>
        <source>They are also sent at the next start, before the next programming, and by &quot;mr561ci-cli reports send&quot;.</source>
        <translation>Ils sont aussi envoyés au prochain démarrage, avant la prochaine programmation et par « mr561ci-cli reports send ».</translation>
    </message>
    <message>
        <source>Reports of 1 programming wait for another web service - &quot;Reflash_List&quot; asks where they go</source>
        <translation>Les rapports d&apos;1 programmation attendent un autre service web - « Reflash_List » demande où ils vont</translation>
    </message>
    <message>
        <source>Reports of %1 programmings wait for another web service - &quot;Reflash_List&quot; asks where they go</source>
        <translation>Les rapports de %1 programmations attendent un autre service web - « Reflash_List » demande où ils vont</translation>
    </message>
    <message>
        <source>Reports of 1 programming wait for the web service</source>
        <translation>Les rapports d&apos;1 programmation attendent le service web</translation>
    </message>
    <message>
        <source>Reports of %1 programmings wait for the web service</source>
        <translation>Les rapports de %1 programmations attendent le service web</translation>
    </message>
</context>
<context>
    <name>TfmDiagnostic</name>
    <message>
        <source>Diagnostics</source>
        <translation>Diagnostic</translation>
    </message>
    <message>
        <source>Live data</source>
        <translation>Données en direct</translation>
    </message>
    <message>
        <source>Vehicle Speed:</source>
        <translation>Vitesse :</translation>
    </message>
    <message>
        <source>RPM:</source>
        <translation>Régime :</translation>
    </message>
    <message>
        <source>Throttle position</source>
        <translation>Position papillon</translation>
    </message>
    <message>
        <source>Cruise Set speed</source>
        <translation>Consigne régulateur</translation>
    </message>
    <message>
        <source>Speed limiter set speed</source>
        <translation>Consigne limiteur</translation>
    </message>
    <message>
        <source>Last Error Code:</source>
        <translation>Dernier code d&apos;erreur :</translation>
    </message>
    <message>
        <source>Inputs</source>
        <translation>Entrées</translation>
    </message>
    <message>
        <source>IGN on</source>
        <translation>Contact mis</translation>
    </message>
    <message>
        <source>CM on/off</source>
        <translation>CM marche/arrêt</translation>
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
        <translation>Frein</translation>
    </message>
    <message>
        <source>S1</source>
        <translation>S1</translation>
    </message>
    <message>
        <source>Engage</source>
        <translation>Engagé</translation>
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
        <translation>Point mort</translation>
    </message>
    <message>
        <source>CM coast</source>
        <translation>CM décélérer</translation>
    </message>
    <message>
        <source>CM M3</source>
        <translation>CM M3</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>Activer</translation>
    </message>
    <message>
        <source>Read DTC</source>
        <translation>Lire DTC</translation>
    </message>
    <message>
        <source>Clear DTC</source>
        <translation>Effacer DTC</translation>
    </message>
    <message>
        <source>Speed Offset</source>
        <translation>Correction vitesse</translation>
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
        <translation>RÉGLER</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>DTC list</source>
        <translation>Liste DTC</translation>
    </message>
    <message>
        <source>DTC CODE </source>
        <translation>CODE DTC </translation>
    </message>
    <message>
        <source>ERROR COUNT</source>
        <translation>NOMBRE D&apos;ERREURS</translation>
    </message>
    <message>
        <source>Disable</source>
        <translation>Désactiver</translation>
    </message>
    <message>
        <source>&quot;Enable&quot; starts the live data, &quot;Disable&quot; stops it.</source>
        <translation>« Activer » lance les données en direct, « Désactiver » les arrête.</translation>
    </message>
    <message>
        <source>Record</source>
        <translation>Capturer</translation>
    </message>
    <message>
        <source>Write every sample to a CSV file in the program folder</source>
        <translation>Écrire chaque mesure dans un fichier CSV du dossier du programme</translation>
    </message>
    <message>
        <source>Save chart</source>
        <translation>Sauver le graphique</translation>
    </message>
    <message>
        <source>Recording to %1</source>
        <translation>Enregistrement dans %1</translation>
    </message>
    <message>
        <source>%1 samples recorded in %2</source>
        <translation>%1 mesures enregistrées dans %2</translation>
    </message>
    <message>
        <source>Chart saved as %1</source>
        <translation>Graphique enregistré sous %1</translation>
    </message>
    <message>
        <source>Open folder</source>
        <translation>Ouvrir le dossier</translation>
    </message>
    <message>
        <source>Show the folder of this file in the file manager</source>
        <translation>Afficher le dossier de ce fichier dans le gestionnaire de fichiers</translation>
    </message>
    <message>
        <source>Module ID %1</source>
        <translation>ID du module %1</translation>
    </message>
    <message>
        <source>Could not open the folder %1 in a file manager</source>
        <translation>Impossible d&apos;ouvrir le dossier %1 dans un gestionnaire de fichiers</translation>
    </message>
    <message>
        <source>Save the chart as a PNG picture in the program folder</source>
        <translation>Enregistrer le graphique comme image PNG dans le dossier du programme</translation>
    </message>
</context>
<context>
    <name>TfmHistory</name>
    <message>
        <source>tuning</source>
        <translation>réglage</translation>
    </message>
    <message>
        <source>unverified</source>
        <translation>non confirmé</translation>
    </message>
    <message>
        <source>unfinished</source>
        <translation>inachevé</translation>
    </message>
    <message>
        <source>Time (local)</source>
        <translation>Heure (locale)</translation>
    </message>
    <message>
        <source>The time of this PC; the CSV export keeps UTC</source>
        <translation>L&apos;heure de ce PC ; l&apos;export CSV garde l&apos;UTC</translation>
    </message>
    <message>
        <source>Action</source>
        <translation>Action</translation>
    </message>
    <message>
        <source>Module ID</source>
        <translation>ID du module</translation>
    </message>
    <message>
        <source>Firmware</source>
        <translation>Firmware</translation>
    </message>
    <message>
        <source>Car</source>
        <translation>Véhicule</translation>
    </message>
    <message>
        <source>Result</source>
        <translation>Résultat</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>Backup</source>
        <translation>Sauvegarde</translation>
    </message>
    <message>
        <source>History</source>
        <translation>Historique</translation>
    </message>
    <message>
        <source>Module ID:</source>
        <translation>ID du module :</translation>
    </message>
    <message>
        <source>Car:</source>
        <translation>Véhicule :</translation>
    </message>
    <message>
        <source>Export CSV</source>
        <translation>Exporter en CSV</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Cannot read %1</source>
        <translation>Impossible de lire %1</translation>
    </message>
    <message>
        <source>Could not save %1</source>
        <translation>Impossible d&apos;enregistrer %1</translation>
    </message>
    <message>
        <source>programming</source>
        <translation>programmation</translation>
    </message>
    <message>
        <source>write</source>
        <translation>écriture</translation>
    </message>
    <message>
        <source>restore</source>
        <translation>restauration</translation>
    </message>
    <message>
        <source>module write</source>
        <translation>écriture du module</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Réussi</translation>
    </message>
    <message>
        <source>FAILED</source>
        <translation>ÉCHEC</translation>
    </message>
    <message numerus="yes">
        <source>%n entry</source>
        <translation>
            <numerusform>%n entrée</numerusform>
            <numerusform>%n entrées</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n entries</source>
        <translation>
            <numerusform>%n entrée</numerusform>
            <numerusform>%n entrées</numerusform>
        </translation>
    </message>
    <message>
        <source>CSV files (*.csv)</source>
        <translation>Fichiers CSV (*.csv)</translation>
    </message>
    <message numerus="yes">
        <source>%n row exported to %1</source>
        <translation>
            <numerusform>%n ligne exportée vers %1</numerusform>
            <numerusform>%n lignes exportées vers %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n rows exported to %1</source>
        <translation>
            <numerusform>%n ligne exportée vers %1</numerusform>
            <numerusform>%n lignes exportées vers %1</numerusform>
        </translation>
    </message>
    <message>
        <source>Report</source>
        <translation>Rapport</translation>
    </message>
    <message>
        <source>report waiting</source>
        <translation>rapport en attente</translation>
    </message>
    <message>
        <source>report held until the write is checked</source>
        <translation>rapport retenu jusqu&apos;à la vérification de l&apos;écriture</translation>
    </message>
    <message>
        <source>reported later at %1</source>
        <translation>signalé plus tard à %1</translation>
    </message>
    <message>
        <source>refused by the web service: %1</source>
        <translation>refusé par le service web : %1</translation>
    </message>
    <message>
        <source>Instruction</source>
        <translation>Notice</translation>
    </message>
    <message>
        <source>The installation instruction of the chosen row&apos;s car</source>
        <translation>La notice de montage du véhicule de la ligne choisie</translation>
    </message>
</context>
<context>
    <name>TfmLogin</name>
    <message>
        <source>CustomerID Installation</source>
        <translation>Installation du n° client</translation>
    </message>
    <message>
        <source>Name: </source>
        <translation>Nom : </translation>
    </message>
    <message>
        <source>PWD:</source>
        <translation>MdP :</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>Connexion</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Cancel (Esc): end without logging in</source>
        <translation>Annuler (Échap) : quitter sans se connecter</translation>
    </message>
</context>
<context>
    <name>TfmSettings</name>
    <message>
        <source>Settings</source>
        <translation>Paramètres</translation>
    </message>
    <message>
        <source>Web service address:</source>
        <translation>Adresse du service web :</translation>
    </message>
    <message>
        <source>Test</source>
        <translation>Tester</translation>
    </message>
    <message>
        <source>Ask the web service for its version</source>
        <translation>Demander sa version au service web</translation>
    </message>
    <message>
        <source>Customer pages:</source>
        <translation>Pages client :</translation>
    </message>
    <message>
        <source>Download page:</source>
        <translation>Page de téléchargement :</translation>
    </message>
    <message>
        <source>CA file:</source>
        <translation>Fichier CA :</translation>
    </message>
    <message>
        <source>Only for a web service with its own certificate authority (https)</source>
        <translation>Uniquement pour un service web avec sa propre autorité de certification (https)</translation>
    </message>
    <message>
        <source>Serial ports to try first, separated by ;</source>
        <translation>Ports série à essayer d&apos;abord, séparés par ;</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Ajouter</translation>
    </message>
    <message>
        <source>Serial ports:</source>
        <translation>Ports série :</translation>
    </message>
    <message>
        <source>Write the trace file (ProgressBarImp.txt)</source>
        <translation>Écrire le fichier de trace (ProgressBarImp.txt)</translation>
    </message>
    <message>
        <source>Language:</source>
        <translation>Langue :</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Not a web service address: %1</source>
        <translation>Ce n&apos;est pas une adresse de service web : %1</translation>
    </message>
    <message>
        <source>Asking the web service …</source>
        <translation>Interrogation du service web …</translation>
    </message>
    <message>
        <source>The web service answered: version %1</source>
        <translation>Le service web a répondu : version %1</translation>
    </message>
    <message>
        <source>The web service did not answer: %1</source>
        <translation>Le service web n&apos;a pas répondu : %1</translation>
    </message>
    <message>
        <source>Nothing was saved: %1</source>
        <translation>Rien n&apos;a été enregistré : %1</translation>
    </message>
    <message>
        <source>The web service, the customer pages and the download page were on one host. Move the others along?

%1</source>
        <translation>Le service web, les pages clients et la page de téléchargement étaient sur un même hôte. Déplacer aussi les autres ?

%1</translation>
    </message>
</context>
<context>
    <name>TfrmSVT</name>
    <message>
        <source>Cruise Control only</source>
        <translation>Régulateur seul</translation>
    </message>
    <message>
        <source>Cruise Control &amp; Speed Limiter</source>
        <translation>Régulateur et limiteur</translation>
    </message>
    <message>
        <source>Edit SVT</source>
        <translation>Modifier le SVT</translation>
    </message>
    <message>
        <source>Cruise Control Editor</source>
        <translation>Éditeur du régulateur</translation>
    </message>
    <message>
        <source>CAN-bus parameters are not edittable</source>
        <translation>Les paramètres du bus CAN ne sont pas modifiables</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Fichier</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Ouvrir</translation>
    </message>
    <message>
        <source>Open settings on local drive</source>
        <translation>Ouvrir des réglages du disque local</translation>
    </message>
    <message>
        <source>Save Default</source>
        <translation>Enregistrer modèle</translation>
    </message>
    <message>
        <source>Save settings on local drive as Model</source>
        <translation>Enregistrer les réglages sur le disque local comme modèle</translation>
    </message>
    <message>
        <source>Save Web</source>
        <translation>Envoyer au web</translation>
    </message>
    <message>
        <source>Save settings to Web</source>
        <translation>Enregistrer les réglages sur le web</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Close window</source>
        <translation>Fermer la fenêtre</translation>
    </message>
    <message>
        <source>Configuration</source>
        <translation>Configuration</translation>
    </message>
    <message>
        <source>Fixed Speed Limit</source>
        <translation>Limite de vitesse fixe</translation>
    </message>
    <message>
        <source>Speed Alert &apos;sound only&apos;</source>
        <translation>Alerte &apos;son seul&apos;</translation>
    </message>
    <message>
        <source>Fixed speed alert</source>
        <translation>Alerte fixe</translation>
    </message>
    <message>
        <source>No RPM Limit</source>
        <translation>Sans limite régime</translation>
    </message>
    <message>
        <source>RPM Limit</source>
        <translation>Limite régime</translation>
    </message>
    <message>
        <source>Automatic Transmission</source>
        <translation>Boîte automatique</translation>
    </message>
    <message>
        <source>Manual Transmission</source>
        <translation>Boîte manuelle</translation>
    </message>
    <message>
        <source>For Both Buzzer On</source>
        <translation>Bip pour les deux</translation>
    </message>
    <message>
        <source>Speed Limiter</source>
        <translation>Limiteur</translation>
    </message>
    <message>
        <source>Cruise Control</source>
        <translation>Régulateur</translation>
    </message>
    <message>
        <source>Both Off</source>
        <translation>Aucun</translation>
    </message>
    <message>
        <source>Kilometer</source>
        <translation>Kilomètres</translation>
    </message>
    <message>
        <source>Miles</source>
        <translation>Miles</translation>
    </message>
    <message>
        <source>Speed Limiter Override (kick down)</source>
        <translation>Forçage du limiteur (kick-down)</translation>
    </message>
    <message>
        <source>Neutral Clutch NSSF</source>
        <translation>Point mort/embrayage NSSF</translation>
    </message>
    <message>
        <source>RPM Safety Off</source>
        <translation>Sécurité régime off</translation>
    </message>
    <message>
        <source>Software Lock</source>
        <translation>Verrouillage logiciel</translation>
    </message>
    <message>
        <source>Savior</source>
        <translation>Savior</translation>
    </message>
    <message>
        <source>Function</source>
        <translation>Fonction</translation>
    </message>
    <message>
        <source>Speed limit</source>
        <translation>Limite de vitesse</translation>
    </message>
    <message>
        <source>Alert speed</source>
        <translation>Vitesse d&apos;alerte</translation>
    </message>
    <message>
        <source>RPM limit</source>
        <translation>Limite régime</translation>
    </message>
    <message>
        <source>Transmission</source>
        <translation>Boîte</translation>
    </message>
    <message>
        <source>Buzzer</source>
        <translation>Bip</translation>
    </message>
    <message>
        <source>Speed unit</source>
        <translation>Unité</translation>
    </message>
    <message>
        <source>Init</source>
        <translation>Init</translation>
    </message>
    <message>
        <source>Gain</source>
        <translation>Gain</translation>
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
        <translation>Pédale</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>Tri-wire</source>
        <translation>Trois fils</translation>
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
        <translation>Contact_Hi</translation>
    </message>
    <message>
        <source>Switch_Lo</source>
        <translation>Contact_Lo</translation>
    </message>
    <message>
        <source>CAN</source>
        <translation>CAN</translation>
    </message>
    <message>
        <source>Speed</source>
        <translation>Vitesse</translation>
    </message>
    <message>
        <source>RPM</source>
        <translation>Régime</translation>
    </message>
    <message>
        <source>Brake</source>
        <translation>Frein</translation>
    </message>
    <message>
        <source>Neutral / Clutch</source>
        <translation>Point mort / embrayage</translation>
    </message>
    <message>
        <source>Programmer</source>
        <translation>Programmation</translation>
    </message>
    <message>
        <source>Read</source>
        <translation>Lire</translation>
    </message>
    <message>
        <source>Load settings from ECU</source>
        <translation>Charger les réglages du boîtier</translation>
    </message>
    <message>
        <source>Write</source>
        <translation>Écrire</translation>
    </message>
    <message>
        <source>Read Web</source>
        <translation>Lire web</translation>
    </message>
    <message>
        <source>Load settings from Web</source>
        <translation>Charger les réglages depuis le web</translation>
    </message>
    <message>
        <source>ReConnect</source>
        <translation>Reconnecter</translation>
    </message>
    <message>
        <source>Analysis</source>
        <translation>Analyse</translation>
    </message>
    <message>
        <source>Diagnostic</source>
        <translation>Diagnostic</translation>
    </message>
    <message>
        <source>Command Module</source>
        <translation>Commande</translation>
    </message>
    <message>
        <source>OEM Type</source>
        <translation>Origine (OEM)</translation>
    </message>
    <message>
        <source>Standard</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>Toggle</source>
        <translation>Bascule</translation>
    </message>
    <message>
        <source>Momentary</source>
        <translation>Impulsion</translation>
    </message>
    <message>
        <source>Tap Step:</source>
        <translation>Pas par appui :</translation>
    </message>
    <message>
        <source>Button configuration</source>
        <translation>Configuration des touches</translation>
    </message>
    <message>
        <source>ON/OFF switch type</source>
        <translation>Type d&apos;interrupteur M/A</translation>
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
        <translation>Autres</translation>
    </message>
    <message>
        <source>Ix20</source>
        <translation>Ix20</translation>
    </message>
    <message>
        <source>Command module</source>
        <translation>Commande</translation>
    </message>
    <message>
        <source>Cruise control </source>
        <translation>Régulateur </translation>
    </message>
    <message>
        <source>Speed limiter</source>
        <translation>Limiteur</translation>
    </message>
    <message>
        <source>OEM type</source>
        <translation>Origine</translation>
    </message>
    <message>
        <source>Low speed limiter</source>
        <translation>Limiteur basse vitesse</translation>
    </message>
    <message>
        <source>Speed limiter only</source>
        <translation>Limiteur seul</translation>
    </message>
    <message>
        <source>Save as...</source>
        <translation>Enregistrer sous...</translation>
    </message>
    <message>
        <source>Save the parameter set to a file you choose</source>
        <translation>Enregistrer le jeu de paramètres dans un fichier de votre choix</translation>
    </message>
</context>
</TS>
