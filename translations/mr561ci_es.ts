<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
<context>
    <name>Help</name>
    <message>
        <source>Help</source>
        <translation>Ayuda</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Acerca de</translation>
    </message>
    <message>
        <source>The user guide (F1)</source>
        <translation>La guía del usuario (F1)</translation>
    </message>
    <message>
        <source>Version and licences</source>
        <translation>Versión y licencias</translation>
    </message>
    <message>
        <source>The user guide is not installed.</source>
        <translation>La guía del usuario no está instalada.</translation>
    </message>
    <message>
        <source>Looked for:</source>
        <translation>Se buscó:</translation>
    </message>
    <message>
        <source>The system&apos;s browser did not open the user guide:</source>
        <translation>El navegador del sistema no abrió la guía del usuario:</translation>
    </message>
    <message>
        <source>MR561Ci downloader</source>
        <translation>MR561Ci downloader</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Versión %1</translation>
    </message>
    <message>
        <source>Libraries shipped with the program and their licences:</source>
        <translation>Bibliotecas incluidas con el programa y sus licencias:</translation>
    </message>
    <message>
        <source>public domain</source>
        <translation>dominio público</translation>
    </message>
    <message>
        <source>The licence texts: %1</source>
        <translation>Los textos de las licencias: %1</translation>
    </message>
    <message>
        <source>The support file could not be written:</source>
        <translation>No se pudo escribir el archivo de soporte:</translation>
    </message>
    <message>
        <source>The support file is written:</source>
        <translation>El archivo de soporte está escrito:</translation>
    </message>
    <message>
        <source>Passwords and keys are masked; it holds the last backup of each module&apos;s parameter set. Mail it to the service desk.</source>
        <translation>Las contraseñas y claves están ocultas; contiene la última copia de seguridad del juego de parámetros de cada módulo. Envíelo al servicio técnico.</translation>
    </message>
    <message>
        <source>Passwords and keys are masked; it holds no parameter set. Mail it to the service desk.</source>
        <translation>Las contraseñas y claves están ocultas; no contiene ningún juego de parámetros. Envíelo al servicio técnico.</translation>
    </message>
    <message>
        <source>Save a support file...</source>
        <translation>Guardar un archivo de soporte...</translation>
    </message>
    <message>
        <source>include the last backups (parameter sets)</source>
        <translation>incluir las últimas copias de seguridad (juegos de parámetros)</translation>
    </message>
</context>
<context>
    <name>Messages</name>
    <message>
        <source>Reports of earlier programmings wait for %1, the web service they were made for.</source>
        <translation>Los informes de programaciones anteriores esperan a %1, el servicio web para el que se crearon.</translation>
    </message>
    <message>
        <source>The settings now name %1.</source>
        <translation>La configuración indica ahora %1.</translation>
    </message>
    <message>
        <source>Send them to %1 instead?</source>
        <translation>¿Enviarlos a %1 en su lugar?</translation>
    </message>
    <message>
        <source> Yes: Send them there now.</source>
        <translation> Sí: Enviarlos allí ahora.</translation>
    </message>
    <message>
        <source> No: Keep them for the service they were made for.</source>
        <translation> No: Guardarlos para el servicio para el que se crearon.</translation>
    </message>
    <message>
        <source>Reports for another web service</source>
        <translation>Informes para otro servicio web</translation>
    </message>
    <message>
        <source>programming</source>
        <translation>programación</translation>
    </message>
    <message>
        <source>write</source>
        <translation>escritura</translation>
    </message>
    <message>
        <source>restore</source>
        <translation>restauración</translation>
    </message>
    <message>
        <source>module write</source>
        <translation>escritura del módulo</translation>
    </message>
    <message>
        <source>tuning</source>
        <translation>ajuste</translation>
    </message>
    <message>
        <source>%1 cannot be written (disk full): nothing was written to the module. Free space in %2, then try again.</source>
        <translation>No se puede escribir %1 (disco lleno): no se escribió nada en el módulo. Libere espacio en %2 y vuelva a intentarlo.</translation>
    </message>
    <message>
        <source>%1 cannot be written (read-only): nothing was written to the module. Make %2 writable, then try again.</source>
        <translation>No se puede escribir %1 (solo lectura): no se escribió nada en el módulo. Permita escribir en %2 y vuelva a intentarlo.</translation>
    </message>
    <message>
        <source>%1 cannot be written (held by another program): nothing was written to the module. Close the program that holds %2, then try again.</source>
        <translation>No se puede escribir %1 (otro programa lo tiene abierto): no se escribió nada en el módulo. Cierre el programa que tiene abierto %2 y vuelva a intentarlo.</translation>
    </message>
    <message>
        <source>%1 cannot be written: nothing was written to the module. Check %2, then try again.</source>
        <translation>No se puede escribir %1: no se escribió nada en el módulo. Compruebe %2 y vuelva a intentarlo.</translation>
    </message>
    <message>
        <source>The history</source>
        <translation>el historial</translation>
    </message>
    <message>
        <source>The backup of the module&apos;s set</source>
        <translation>la copia de seguridad del juego de parámetros del módulo</translation>
    </message>
    <message>
        <source>Checked after an unconfirmed write (%1: %2): the module holds the new parameter set.</source>
        <translation>Comprobado tras una escritura no confirmada (%1: %2): el módulo tiene el nuevo juego de parámetros.</translation>
    </message>
    <message>
        <source>Checked after an unconfirmed write (%1: %2): the module still holds its earlier parameter set; the write did not take, do it again.</source>
        <translation>Comprobado tras una escritura no confirmada (%1: %2): el módulo sigue teniendo su juego de parámetros anterior; la escritura no se aplicó, repítala.</translation>
    </message>
    <message>
        <source>Checked after an unconfirmed write (%1: %2): the module holds neither the new nor its earlier parameter set; read it (Edit, Read) before the car is driven.</source>
        <translation>Comprobado tras una escritura no confirmada (%1: %2): el módulo no tiene ni el nuevo juego de parámetros ni el anterior; léalo (Editar, Leer) antes de conducir el vehículo.</translation>
    </message>
    <message>
        <source>Not confirmed: the module fell silent after the new set was sent, so it may hold the new set or its earlier one. Check the cable and the power, then connect again: the program then checks the module and says what it holds.</source>
        <translation>Sin confirmar: el módulo dejó de responder tras enviarse el nuevo juego, así que puede tener el nuevo o el anterior. Compruebe el cable y la alimentación y vuelva a conectar: el programa comprobará entonces el módulo y dirá qué tiene.</translation>
    </message>
    <message>
        <source>Checking the module&apos;s last write</source>
        <translation>Comprobando la última escritura del módulo</translation>
    </message>
    <message>
        <source>Catalogue incomplete:</source>
        <translation>Catálogo incompleto:</translation>
    </message>
    <message>
        <source>Lists refreshed - catalogue incomplete:</source>
        <translation>Listas actualizadas - catálogo incompleto:</translation>
    </message>
    <message>
        <source>Invalid user, input again</source>
        <translation>Usuario no válido, introdúzcalo de nuevo</translation>
    </message>
    <message>
        <source>INFO</source>
        <translation>INFO</translation>
    </message>
    <message>
        <source>Loading the car&apos;s parameter set</source>
        <translation>Cargando el juego de parámetros del vehículo</translation>
    </message>
    <message>
        <source>Download SVT Success</source>
        <translation>SVT descargado</translation>
    </message>
    <message>
        <source>Do you want to program another unit?</source>
        <translation>¿Desea programar otra unidad?</translation>
    </message>
    <message>
        <source>Same car model?</source>
        <translation>¿El mismo modelo de vehículo?</translation>
    </message>
    <message>
        <source>Programming</source>
        <translation>Programar</translation>
    </message>
    <message>
        <source>Confirm Model</source>
        <translation>Confirmar</translation>
    </message>
    <message>
        <source>CANCEL</source>
        <translation>CANCELADO</translation>
    </message>
    <message>
        <source>Connecting to the module</source>
        <translation>Conectando con el módulo</translation>
    </message>
    <message>
        <source>Device error</source>
        <translation>Error del equipo</translation>
    </message>
    <message>
        <source>Reading the programming record</source>
        <translation>Leyendo el registro de programación</translation>
    </message>
    <message>
        <source>Programming the module</source>
        <translation>Programando el módulo</translation>
    </message>
    <message>
        <source>Get CAN</source>
        <translation>Obtener CAN</translation>
    </message>
    <message>
        <source>Writing the programming record</source>
        <translation>Escribiendo el registro de programación</translation>
    </message>
    <message>
        <source>Successfully programmming</source>
        <translation>Programado correctamente</translation>
    </message>
    <message>
        <source>Successfully programm, make sure learn pedal before operation</source>
        <translation>Programado; aprenda el pedal antes de usar</translation>
    </message>
    <message>
        <source>Asking for the instruction</source>
        <translation>Solicitando las instrucciones</translation>
    </message>
    <message>
        <source>Get instruction</source>
        <translation>Manual</translation>
    </message>
    <message>
        <source>Not found</source>
        <translation>No encontrado</translation>
    </message>
    <message>
        <source>Link</source>
        <translation>Enlace</translation>
    </message>
    <message>
        <source>Logout</source>
        <translation>Salir</translation>
    </message>
    <message>
        <source>Successfully programmming
Please learn pedal before operation!</source>
        <translation>Programado correctamente
¡Aprenda el pedal antes de usar!</translation>
    </message>
    <message>
        <source>Pedal Warning</source>
        <translation>Aviso de pedal</translation>
    </message>
    <message>
        <source>Instruction</source>
        <translation>Instrucción</translation>
    </message>
    <message>
        <source> Select manufacturer and car model before get instruction </source>
        <translation> Elija fabricante y modelo antes de pedir instrucciones </translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Select car to program

1: Select manufacture

2: Select car model</source>
        <translation>Elija el vehículo a programar

1: Elija el fabricante

2: Elija el modelo</translation>
    </message>
    <message>
        <source> Select the manufacture and car model before programming </source>
        <translation> Elija fabricante y modelo antes de programar </translation>
    </message>
    <message>
        <source>Confirm selection</source>
        <translation>Confirmar selección</translation>
    </message>
    <message>
        <source>Device Error:%1 Try again?</source>
        <translation>Error del equipo: %1 ¿Reintentar?</translation>
    </message>
    <message>
        <source>Error: %1</source>
        <translation>Error: %1</translation>
    </message>
    <message>
        <source>Could not save %1</source>
        <translation>No se pudo guardar %1</translation>
    </message>
    <message>
        <source>Successfully (%1)write Prgramming Information:%2</source>
        <translation>Información de programación escrita (%1): %2</translation>
    </message>
    <message>
        <source>%1(Fail:%2): Write Prgramming Information</source>
        <translation>%1 (Fallo %2): escribir información de programación</translation>
    </message>
    <message>
        <source>%1 (Fail:%2)</source>
        <translation>%1 (Fallo %2)</translation>
    </message>
    <message>
        <source>%1(Fail:%2)</source>
        <translation>%1 (Fallo %2)</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a valid integer value</source>
        <translation>&apos;%1&apos; no es un número entero válido</translation>
    </message>
    <message>
        <source>Edit :%1</source>
        <translation>Editar: %1</translation>
    </message>
    <message>
        <source>(%1)</source>
        <translation>(%1)</translation>
    </message>
    <message>
        <source>Programming </source>
        <translation>Programar </translation>
    </message>
    <message>
        <source>Get instruction </source>
        <translation>Obtener instrucciones </translation>
    </message>
    <message>
        <source>Web server error, try again?</source>
        <translation>Error del servidor web, ¿reintentar?</translation>
    </message>
    <message>
        <source>Make sure the internet accessible.</source>
        <translation>Compruebe la conexión a Internet.</translation>
    </message>
    <message>
        <source> Yes: Retry</source>
        <translation> Sí: Reintentar</translation>
    </message>
    <message>
        <source> No: Maintain SVT only.</source>
        <translation> No: Solo mantener el SVT.</translation>
    </message>
    <message>
        <source> No: Exit this program.</source>
        <translation> No: Salir del programa.</translation>
    </message>
    <message>
        <source> No: Keep the lists as they are.</source>
        <translation> No: Dejar las listas como están.</translation>
    </message>
    <message>
        <source> *Make sure MR561Ci module linking to this computer.* </source>
        <translation> *Compruebe que el módulo MR561Ci está conectado a este ordenador.* </translation>
    </message>
    <message>
        <source>Asking the web service</source>
        <translation>Consultando el servicio web</translation>
    </message>
    <message>
        <source>Server link</source>
        <translation>Servidor</translation>
    </message>
    <message>
        <source>Reading the parameter set</source>
        <translation>Leyendo el juego de parámetros</translation>
    </message>
    <message>
        <source>Error load from ECU</source>
        <translation>Error al leer la centralita</translation>
    </message>
    <message>
        <source>MR561Ci CAN downloader</source>
        <translation>MR561Ci CAN downloader</translation>
    </message>
    <message>
        <source>There is no data link driver present
 Would you like to install the driver?</source>
        <translation>No hay controlador del cable de datos
 ¿Desea instalar el controlador?</translation>
    </message>
    <message>
        <source>Scanning parameter sets</source>
        <translation>Revisando juegos de parámetros</translation>
    </message>
    <message>
        <source>Scanning CAN data</source>
        <translation>Revisando datos CAN</translation>
    </message>
    <message>
        <source>Error Report</source>
        <translation>Informe de error</translation>
    </message>
    <message>
        <source>NA</source>
        <translation>N/D</translation>
    </message>
    <message>
        <source>Command module key is hold over 20 seconds</source>
        <translation>Tecla del mando pulsada más de 20 segundos</translation>
    </message>
    <message>
        <source>Acceleration speed is over 9 Km/hr</source>
        <translation>Aceleración superior a 9 km/h</translation>
    </message>
    <message>
        <source>Speed drops down below 33 Km/hr</source>
        <translation>La velocidad baja de 33 km/h</translation>
    </message>
    <message>
        <source>Speed runs up over 250 Km/hr</source>
        <translation>La velocidad supera 250 km/h</translation>
    </message>
    <message>
        <source>Speed drops down below 75% set speed</source>
        <translation>La velocidad baja del 75 % de la velocidad fijada</translation>
    </message>
    <message>
        <source>Speed runs up over 150% set speed</source>
        <translation>La velocidad supera el 150 % de la velocidad fijada</translation>
    </message>
    <message>
        <source>Pedal signals error</source>
        <translation>Error en las señales del pedal</translation>
    </message>
    <message>
        <source>RPM increase abnormally</source>
        <translation>Las RPM suben de forma anormal</translation>
    </message>
    <message>
        <source>Pedal voltage too high</source>
        <translation>Tensión del pedal demasiado alta</translation>
    </message>
    <message>
        <source>Pedal voltage too low</source>
        <translation>Tensión del pedal demasiado baja</translation>
    </message>
    <message>
        <source>Software clutch reason 1</source>
        <translation>Embrague por software, motivo 1</translation>
    </message>
    <message>
        <source>Software clutch reason 2</source>
        <translation>Embrague por software, motivo 2</translation>
    </message>
    <message>
        <source>Software clutch reason 3</source>
        <translation>Embrague por software, motivo 3</translation>
    </message>
    <message>
        <source>Software clutch reason 4</source>
        <translation>Embrague por software, motivo 4</translation>
    </message>
    <message>
        <source>Software clutch reason 5</source>
        <translation>Embrague por software, motivo 5</translation>
    </message>
    <message>
        <source>Software clutch reason 6</source>
        <translation>Embrague por software, motivo 6</translation>
    </message>
    <message>
        <source> Edit SVT </source>
        <translation> Editar SVT </translation>
    </message>
    <message>
        <source>Override CAN?</source>
        <translation>¿Sobrescribir CAN?</translation>
    </message>
    <message>
        <source>Incorrect file</source>
        <translation>Archivo incorrecto</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Aviso</translation>
    </message>
    <message>
        <source>Do you want to override CAN data?</source>
        <translation>¿Desea sobrescribir los datos CAN?</translation>
    </message>
    <message>
        <source>CONFIRM</source>
        <translation>CONFIRMAR</translation>
    </message>
    <message>
        <source>Already exists! Overwrite?</source>
        <translation>¡Ya existe! ¿Sobrescribir?</translation>
    </message>
    <message>
        <source>Confirm override</source>
        <translation>Confirmar sobrescritura</translation>
    </message>
    <message>
        <source>Done:</source>
        <translation>Hecho:</translation>
    </message>
    <message>
        <source>Done confirm</source>
        <translation>Hecho</translation>
    </message>
    <message>
        <source> MR561Ci DOWNLOAD PROGRAM  VER:%1</source>
        <translation> MR561Ci PROGRAMA DE DESCARGA  VER:%1</translation>
    </message>
    <message>
        <source>Asking the module for its parameter set</source>
        <translation>Leyendo el juego de parámetros del módulo</translation>
    </message>
    <message>
        <source>Local Web is not accessible!</source>
        <translation>¡Web local no accesible!</translation>
    </message>
    <message>
        <source>MR561Ci not found%1</source>
        <translation>MR561Ci no encontrado%1</translation>
    </message>
    <message>
        <source>Please install the device!%1</source>
        <translation>¡Instale el dispositivo!%1</translation>
    </message>
    <message>
        <source>CAN&apos;t load CAN data%1</source>
        <translation>Datos CAN no cargados%1</translation>
    </message>
    <message>
        <source>Not exists in server.%1</source>
        <translation>No existe en el servidor.%1</translation>
    </message>
    <message>
        <source>Local Web is not accessible!%1</source>
        <translation>¡Web local no accesible!%1</translation>
    </message>
    <message>
        <source>Write SVT Error: the module did not keep the parameter set</source>
        <translation>Error al escribir SVT: el módulo no conservó el juego de parámetros</translation>
    </message>
    <message>
        <source>Write SVT Error: the module&apos;s parameter set could not be kept first:</source>
        <translation>Error al escribir SVT: no se pudo guardar antes el juego de parámetros del módulo:</translation>
    </message>
    <message>
        <source>nothing was written to the module: it keeps its parameter set</source>
        <translation>no se escribió nada en el módulo: conserva su juego de parámetros</translation>
    </message>
    <message>
        <source>the module cannot be asked which parameter set it holds</source>
        <translation>no se puede preguntar al módulo qué juego de parámetros tiene</translation>
    </message>
    <message>
        <source>the module holds the new parameter set</source>
        <translation>el módulo tiene el nuevo juego de parámetros</translation>
    </message>
    <message>
        <source>the module still holds its previous parameter set</source>
        <translation>el módulo aún tiene su juego de parámetros anterior</translation>
    </message>
    <message>
        <source>the module holds neither the new nor its previous parameter set</source>
        <translation>el módulo no tiene ni el nuevo ni su anterior juego de parámetros</translation>
    </message>
    <message>
        <source>the module does not hold the new parameter set</source>
        <translation>el módulo no tiene el nuevo juego de parámetros</translation>
    </message>
    <message>
        <source>backup of its earlier set:</source>
        <translation>copia de seguridad del juego anterior:</translation>
    </message>
    <message>
        <source>programming record not updated:</source>
        <translation>registro de programación no actualizado:</translation>
    </message>
    <message>
        <source>it could not be read first</source>
        <translation>no se pudo leer antes</translation>
    </message>
    <message>
        <source>the module did not confirm it</source>
        <translation>el módulo no lo confirmó</translation>
    </message>
    <message>
        <source>keeps no record</source>
        <translation>no guarda registro</translation>
    </message>
    <message>
        <source>Trouble codes not cleared:</source>
        <translation>Códigos de avería no borrados:</translation>
    </message>
    <message>
        <source>cannot clear them; nothing was sent.</source>
        <translation>no puede borrarlos; no se envió nada.</translation>
    </message>
    <message>
        <source>the module did not confirm the cleared counters</source>
        <translation>el módulo no confirmó los contadores borrados</translation>
    </message>
    <message>
        <source>Trouble codes not read:</source>
        <translation>Códigos de avería no leídos:</translation>
    </message>
    <message>
        <source>The list shows the counters as they were last read.</source>
        <translation>La lista muestra los contadores de la última lectura.</translation>
    </message>
    <message>
        <source>The scan stopped:</source>
        <translation>El escaneo se detuvo:</translation>
    </message>
    <message>
        <source>Write SVT Error: the write was acknowledged but not verified: the module did not answer the read-back</source>
        <translation>Error de escritura SVT: la escritura fue confirmada pero no verificada: el módulo no respondió a la relectura</translation>
    </message>
    <message>
        <source>Enter your dealer name.</source>
        <translation>Introduzca su nombre de distribuidor.</translation>
    </message>
    <message>
        <source>Parameter set written and read back</source>
        <translation>Juego de parámetros escrito y releído</translation>
    </message>
    <message>
        <source>Parameter set written</source>
        <translation>Juego de parámetros escrito</translation>
    </message>
    <message>
        <source>Settings...</source>
        <translation>Ajustes...</translation>
    </message>
    <message>
        <source>Parameter set written and read back; backup: %1</source>
        <translation>Juego de parámetros escrito y releído; copia de seguridad: %1</translation>
    </message>
    <message>
        <source>Parameter set written; backup: %1</source>
        <translation>Juego de parámetros escrito; copia de seguridad: %1</translation>
    </message>
    <message>
        <source>Parameter set saved as %1</source>
        <translation>Juego de parámetros guardado como %1</translation>
    </message>
    <message>
        <source>Lists refreshed</source>
        <translation>Listas actualizadas</translation>
    </message>
    <message>
        <source> Settings...: check the web service address.</source>
        <translation> Ajustes...: compruebe la dirección del servicio web.</translation>
    </message>
    <message>
        <source>Sending the reports that wait for the web service</source>
        <translation>Enviando los informes pendientes al servicio web</translation>
    </message>
    <message>
        <source>report waiting: the web service could not take the completion report; it is kept and sent later</source>
        <translation>informe en espera: el servicio web no pudo recibir el informe de finalización; se guarda y se enviará más tarde</translation>
    </message>
    <message>
        <source>the report could not be kept to send later:</source>
        <translation>el informe no se pudo guardar para enviarlo más tarde:</translation>
    </message>
    <message>
        <source>%1 programmed.</source>
        <translation>%1 programado.</translation>
    </message>
    <message>
        <source>%1 programmed. Learn the pedal before use.</source>
        <translation>%1 programado. Programe el pedal antes de usarlo.</translation>
    </message>
    <message>
        <source>%1 programmed. The web service was not told yet: it will be told when it is back.</source>
        <translation>%1 programado. El servicio web aún no lo sabe: se le informará cuando vuelva a estar disponible.</translation>
    </message>
    <message>
        <source>Not programmed: the web service refused the car (%1). Choose the car again or ask the service.</source>
        <translation>No programado: el servicio web rechazó el vehículo (%1). Elija el vehículo de nuevo o consulte al servicio.</translation>
    </message>
    <message>
        <source>Ports tried: %1</source>
        <translation>Puertos probados: %1</translation>
    </message>
    <message>
        <source>Not programmed: the module did not answer. Check the cable, the ignition and the power, then press Programming again.</source>
        <translation>No programado: el módulo no respondió. Compruebe el cable, el encendido y la alimentación, y pulse de nuevo Programar.</translation>
    </message>
    <message>
        <source>Not programmed: the web service could not be reached. Check the internet connection and the settings, then press Programming again.</source>
        <translation>No programado: no se pudo contactar con el servicio web. Compruebe la conexión a Internet y los ajustes, y pulse de nuevo Programar.</translation>
    </message>
    <message>
        <source>Stopped during the write: see the History for what the module holds.</source>
        <translation>Detenido durante la escritura: consulte el historial para ver qué contiene el módulo.</translation>
    </message>
    <message>
        <source>No serial port was found.</source>
        <translation>No se encontró ningún puerto serie.</translation>
    </message>
    <message>
        <source> Settings...: name the port of the cable.</source>
        <translation> Ajustes...: indique el puerto del cable.</translation>
    </message>
    <message>
        <source>No module answered, and the cable&apos;s driver (Prolific PL2303, Linux module pl2303) is not loaded.</source>
        <translation>Ningún módulo ha respondido y el controlador del cable (Prolific PL2303, módulo de Linux pl2303) no está cargado.</translation>
    </message>
    <message>
        <source>Plug the cable in again, or load the driver with: sudo modprobe pl2303</source>
        <translation>Vuelva a conectar el cable o cargue el controlador con: sudo modprobe pl2303</translation>
    </message>
    <message>
        <source>No module answered, and the cable&apos;s driver (Prolific PL2303: ser2pl.sys / ser2pl64.sys) is not installed.</source>
        <translation>Ningún módulo ha respondido y el controlador del cable (Prolific PL2303: ser2pl.sys / ser2pl64.sys) no está instalado.</translation>
    </message>
    <message>
        <source>Install it from the cable&apos;s maker, then plug the cable in again.</source>
        <translation>Instálelo desde el fabricante del cable y vuelva a conectar el cable.</translation>
    </message>
    <message>
        <source> Yes: start the driver installer.</source>
        <translation> Sí: iniciar el instalador del controlador.</translation>
    </message>
    <message>
        <source> Retry: look for the module again.</source>
        <translation> Reintentar: buscar el módulo de nuevo.</translation>
    </message>
    <message>
        <source> Close: end the program.</source>
        <translation> Cerrar: terminar el programa.</translation>
    </message>
    <message>
        <source>The driver installer was started. When it has finished, plug the cable in again, then press OK to look for the module again.</source>
        <translation>Se ha iniciado el instalador del controlador. Cuando haya terminado, vuelva a conectar el cable y pulse Aceptar para buscar el módulo de nuevo.</translation>
    </message>
    <message>
        <source>The program ends: no module answered. Start it again once the cable and its driver are in place.</source>
        <translation>El programa termina: ningún módulo ha respondido. Vuelva a iniciarlo cuando el cable y su controlador estén listos.</translation>
    </message>
    <message>
        <source>%1 programmed. The web service was told at %2.</source>
        <translation>%1 programado. El servicio web fue informado a las %2.</translation>
    </message>
    <message>
        <source>The web service was told at %1.</source>
        <translation>El servicio web fue informado a las %1.</translation>
    </message>
    <message>
        <source>The instruction could not be fetched (%1): it is shown once the web service answers again (&quot;Reflash_List&quot;).</source>
        <translation>No se pudo obtener la instrucción (%1): se mostrará cuando el servicio web vuelva a responder («Reflash_List»).</translation>
    </message>
    <message>
        <source>Parameter set: the car&apos;s own file %1, not the web service&apos;s.</source>
        <translation>Juego de parámetros: el archivo propio del coche %1, no el del servicio web.</translation>
    </message>
    <message>
        <source>Shown: the parameter set of the file %1</source>
        <translation>Se muestra: el juego de parámetros del archivo %1</translation>
    </message>
    <message>
        <source>Shown: the parameter set read from the module %1</source>
        <translation>Se muestra: el juego de parámetros leído del módulo %1</translation>
    </message>
    <message>
        <source>Shown: the web service&apos;s parameter set for %1</source>
        <translation>Se muestra: el juego de parámetros del servicio web para %1</translation>
    </message>
    <message>
        <source>Shown: the car&apos;s own file %1 (it replaces the web service&apos;s set for this car)</source>
        <translation>Se muestra: el archivo propio del coche %1 (sustituye al juego del servicio web para este coche)</translation>
    </message>
    <message>
        <source>Shown: the parameter set last programmed, for %1</source>
        <translation>Se muestra: el último juego de parámetros programado, para %1</translation>
    </message>
    <message>
        <source>Shown: the program&apos;s empty parameter set</source>
        <translation>Se muestra: el juego de parámetros vacío del programa</translation>
    </message>
    <message>
        <source>Save this parameter set as the car&apos;s own file for %1?</source>
        <translation>¿Guardar este juego de parámetros como archivo propio del coche %1?</translation>
    </message>
    <message>
        <source>Every later programming of %1 then writes it instead of the web service&apos;s set (%2).</source>
        <translation>Cada programación posterior de %1 escribirá entonces este en lugar del juego del servicio web (%2).</translation>
    </message>
    <message>
        <source>Saved as %1: every later programming of %2 writes it instead of the web service&apos;s set.</source>
        <translation>Guardado como %1: cada programación posterior de %2 lo escribirá en lugar del juego del servicio web.</translation>
    </message>
    <message>
        <source>Write the parameter set to the module %1?</source>
        <translation>¿Escribir el juego de parámetros en el módulo %1?</translation>
    </message>
    <message>
        <source>Not programmed: the car&apos;s CAN data from the web service did not pass the program&apos;s check (%1). Nothing was written to the module; tell the service desk which car it was.</source>
        <translation>No programado: los datos CAN del coche del servicio web no superaron la comprobación del programa (%1). No se escribió nada en el módulo; indique al servicio técnico de qué coche se trata.</translation>
    </message>
</context>
<context>
    <name>PageBrowser</name>
    <message>
        <source>Open in browser</source>
        <translation>Abrir en el navegador</translation>
    </message>
    <message>
        <source>only http and https addresses are shown here</source>
        <translation>aquí solo se muestran direcciones http y https</translation>
    </message>
    <message>
        <source>The page cannot be shown</source>
        <translation>No se puede mostrar la página</translation>
    </message>
    <message>
        <source>Not opened: %1</source>
        <translation>No abierto: %1</translation>
    </message>
</context>
<context>
    <name>QtSpeedChart</name>
    <message>
        <source>Vehicle speed</source>
        <translation>Velocidad</translation>
    </message>
    <message>
        <source>Engine speed</source>
        <translation>Régimen</translation>
    </message>
    <message>
        <source>Throttle</source>
        <translation>Acelerador</translation>
    </message>
    <message>
        <source>-60 s</source>
        <translation>-60 s</translation>
    </message>
    <message>
        <source>now</source>
        <translation>ahora</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>Manufacture</source>
        <translation>Fabricante</translation>
    </message>
    <message>
        <source>Model</source>
        <translation>Modelo</translation>
    </message>
    <message>
        <source>Transmission</source>
        <translation>Cambio</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>Manual</translation>
    </message>
    <message>
        <source>Automatic</source>
        <translation>Automático</translation>
    </message>
    <message>
        <source>Programming</source>
        <translation>Programar</translation>
    </message>
    <message>
        <source>Program data in cruise control</source>
        <translation>Programar los datos en el control de crucero</translation>
    </message>
    <message>
        <source>Goback</source>
        <translation>Atrás</translation>
    </message>
    <message>
        <source>Goforward</source>
        <translation>Adelante</translation>
    </message>
    <message>
        <source>SCAN_SVT</source>
        <translation>SCAN_SVT</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Editar</translation>
    </message>
    <message>
        <source>Edit cruise control parameters</source>
        <translation>Editar los parámetros del control de crucero</translation>
    </message>
    <message>
        <source>SCAN</source>
        <translation>SCAN</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>Descargar</translation>
    </message>
    <message>
        <source>Reflash_List</source>
        <translation>Actualizar</translation>
    </message>
    <message>
        <source>Select manufacturer</source>
        <translation>Elija fabricante</translation>
    </message>
    <message>
        <source>Select car model</source>
        <translation>Elija modelo</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Siguiente</translation>
    </message>
    <message>
        <source>Checking the parameter sets of the catalogue...</source>
        <translation>Revisando los juegos de parámetros del catálogo...</translation>
    </message>
    <message>
        <source>Scanning the CAN data of the catalogue...</source>
        <translation>Revisando los datos CAN del catálogo...</translation>
    </message>
    <message>
        <source>History</source>
        <translation>Historial</translation>
    </message>
    <message>
        <source>What was programmed into which module</source>
        <translation>Qué se programó en cada módulo</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Configuración</translation>
    </message>
    <message>
        <source>Web service address, serial ports, trace, language</source>
        <translation>Dirección del servicio web, puertos serie, traza, idioma</translation>
    </message>
    <message>
        <source>The web service cannot be reached, so no car can be programmed now. &quot;Edit&quot; changes the module&apos;s parameter set; &quot;Reflash_List&quot; asks the web service again.</source>
        <translation>No se puede acceder al servicio web, así que ahora no se puede programar ningún vehículo. «Editar» cambia el juego de parámetros del módulo; «Actualizar» vuelve a consultar el servicio web.</translation>
    </message>
    <message>
        <source>Choose the manufacturer and the car model, then press &quot;Programming&quot;.</source>
        <translation>Elija el fabricante y el modelo de vehículo y pulse «Programar».</translation>
    </message>
    <message>
        <source> - &quot;Reflash_List&quot; sends them</source>
        <translation> – «Actualizar» los envía</translation>
    </message>
    <message>
        <source>They are also sent at the next start, before the next programming, and by &quot;mr561ci-cli reports send&quot;.</source>
        <translation>También se envían en el próximo inicio, antes de la próxima programación y con «mr561ci-cli reports send».</translation>
    </message>
    <message>
        <source>Reports of 1 programming wait for another web service - &quot;Reflash_List&quot; asks where they go</source>
        <translation>Los informes de 1 programación esperan a otro servicio web - «Reflash_List» pregunta adónde van</translation>
    </message>
    <message>
        <source>Reports of %1 programmings wait for another web service - &quot;Reflash_List&quot; asks where they go</source>
        <translation>Los informes de %1 programaciones esperan a otro servicio web - «Reflash_List» pregunta adónde van</translation>
    </message>
    <message>
        <source>Reports of 1 programming wait for the web service</source>
        <translation>Los informes de 1 programación esperan al servicio web</translation>
    </message>
    <message>
        <source>Reports of %1 programmings wait for the web service</source>
        <translation>Los informes de %1 programaciones esperan al servicio web</translation>
    </message>
</context>
<context>
    <name>TfmDiagnostic</name>
    <message>
        <source>Diagnostics</source>
        <translation>Diagnóstico</translation>
    </message>
    <message>
        <source>Live data</source>
        <translation>Datos en vivo</translation>
    </message>
    <message>
        <source>Vehicle Speed:</source>
        <translation>Velocidad:</translation>
    </message>
    <message>
        <source>RPM:</source>
        <translation>RPM:</translation>
    </message>
    <message>
        <source>Throttle position</source>
        <translation>Posición acelerador</translation>
    </message>
    <message>
        <source>Cruise Set speed</source>
        <translation>Crucero fijada</translation>
    </message>
    <message>
        <source>Speed limiter set speed</source>
        <translation>Limitador fijada</translation>
    </message>
    <message>
        <source>Last Error Code:</source>
        <translation>Último código de error:</translation>
    </message>
    <message>
        <source>Inputs</source>
        <translation>Entradas</translation>
    </message>
    <message>
        <source>IGN on</source>
        <translation>Contacto</translation>
    </message>
    <message>
        <source>CM on/off</source>
        <translation>MC on/off</translation>
    </message>
    <message>
        <source>CM set</source>
        <translation>MC set</translation>
    </message>
    <message>
        <source>CM M1</source>
        <translation>MC M1</translation>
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
        <translation>Activo</translation>
    </message>
    <message>
        <source>CM res</source>
        <translation>MC res</translation>
    </message>
    <message>
        <source>CM M2</source>
        <translation>MC M2</translation>
    </message>
    <message>
        <source>Neutral</source>
        <translation>Punto muerto</translation>
    </message>
    <message>
        <source>CM coast</source>
        <translation>MC desacelerar</translation>
    </message>
    <message>
        <source>CM M3</source>
        <translation>MC M3</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>Activar</translation>
    </message>
    <message>
        <source>Read DTC</source>
        <translation>Leer DTC</translation>
    </message>
    <message>
        <source>Clear DTC</source>
        <translation>Borrar DTC</translation>
    </message>
    <message>
        <source>Speed Offset</source>
        <translation>Corrección velocidad</translation>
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
        <translation>AJUSTAR</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>DTC list</source>
        <translation>Lista DTC</translation>
    </message>
    <message>
        <source>DTC CODE </source>
        <translation>CÓDIGO DTC </translation>
    </message>
    <message>
        <source>ERROR COUNT</source>
        <translation>NÚMERO DE ERRORES</translation>
    </message>
    <message>
        <source>Disable</source>
        <translation>Desactivar</translation>
    </message>
    <message>
        <source>&quot;Enable&quot; starts the live data, &quot;Disable&quot; stops it.</source>
        <translation>«Activar» inicia los datos en vivo, «Desactivar» los detiene.</translation>
    </message>
    <message>
        <source>Record</source>
        <translation>Grabar</translation>
    </message>
    <message>
        <source>Write every sample to a CSV file in the program folder</source>
        <translation>Escribir cada muestra en un archivo CSV en la carpeta del programa</translation>
    </message>
    <message>
        <source>Save chart</source>
        <translation>Guardar gráfico</translation>
    </message>
    <message>
        <source>Recording to %1</source>
        <translation>Grabando en %1</translation>
    </message>
    <message>
        <source>%1 samples recorded in %2</source>
        <translation>%1 muestras grabadas en %2</translation>
    </message>
    <message>
        <source>Chart saved as %1</source>
        <translation>Gráfico guardado como %1</translation>
    </message>
    <message>
        <source>Open folder</source>
        <translation>Abrir carpeta</translation>
    </message>
    <message>
        <source>Show the folder of this file in the file manager</source>
        <translation>Mostrar la carpeta de este archivo en el gestor de archivos</translation>
    </message>
    <message>
        <source>Module ID %1</source>
        <translation>ID del módulo %1</translation>
    </message>
    <message>
        <source>Could not open the folder %1 in a file manager</source>
        <translation>No se pudo abrir la carpeta %1 en un gestor de archivos</translation>
    </message>
    <message>
        <source>Save the chart as a PNG picture in the program folder</source>
        <translation>Guardar el gráfico como imagen PNG en la carpeta del programa</translation>
    </message>
</context>
<context>
    <name>TfmHistory</name>
    <message>
        <source>tuning</source>
        <translation>ajuste</translation>
    </message>
    <message>
        <source>unverified</source>
        <translation>sin confirmar</translation>
    </message>
    <message>
        <source>unfinished</source>
        <translation>sin terminar</translation>
    </message>
    <message>
        <source>Time (local)</source>
        <translation>Hora (local)</translation>
    </message>
    <message>
        <source>The time of this PC; the CSV export keeps UTC</source>
        <translation>La hora de este PC; la exportación CSV mantiene UTC</translation>
    </message>
    <message>
        <source>Action</source>
        <translation>Acción</translation>
    </message>
    <message>
        <source>Module ID</source>
        <translation>ID del módulo</translation>
    </message>
    <message>
        <source>Firmware</source>
        <translation>Firmware</translation>
    </message>
    <message>
        <source>Car</source>
        <translation>Vehículo</translation>
    </message>
    <message>
        <source>Result</source>
        <translation>Resultado</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Backup</source>
        <translation>Copia de seguridad</translation>
    </message>
    <message>
        <source>History</source>
        <translation>Historial</translation>
    </message>
    <message>
        <source>Module ID:</source>
        <translation>ID del módulo:</translation>
    </message>
    <message>
        <source>Car:</source>
        <translation>Vehículo:</translation>
    </message>
    <message>
        <source>Export CSV</source>
        <translation>Exportar CSV</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>Cannot read %1</source>
        <translation>No se puede leer %1</translation>
    </message>
    <message>
        <source>Could not save %1</source>
        <translation>No se pudo guardar %1</translation>
    </message>
    <message>
        <source>programming</source>
        <translation>programación</translation>
    </message>
    <message>
        <source>write</source>
        <translation>escritura</translation>
    </message>
    <message>
        <source>restore</source>
        <translation>restauración</translation>
    </message>
    <message>
        <source>module write</source>
        <translation>escritura en el módulo</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Correcto</translation>
    </message>
    <message>
        <source>FAILED</source>
        <translation>FALLIDO</translation>
    </message>
    <message numerus="yes">
        <source>%n entry</source>
        <translation>
            <numerusform>%n entrada</numerusform>
            <numerusform>%n entradas</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n entries</source>
        <translation>
            <numerusform>%n entrada</numerusform>
            <numerusform>%n entradas</numerusform>
        </translation>
    </message>
    <message>
        <source>CSV files (*.csv)</source>
        <translation>Archivos CSV (*.csv)</translation>
    </message>
    <message numerus="yes">
        <source>%n row exported to %1</source>
        <translation>
            <numerusform>%n fila exportada a %1</numerusform>
            <numerusform>%n filas exportadas a %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n rows exported to %1</source>
        <translation>
            <numerusform>%n fila exportada a %1</numerusform>
            <numerusform>%n filas exportadas a %1</numerusform>
        </translation>
    </message>
    <message>
        <source>Report</source>
        <translation>Informe</translation>
    </message>
    <message>
        <source>report waiting</source>
        <translation>informe en espera</translation>
    </message>
    <message>
        <source>report held until the write is checked</source>
        <translation>informe retenido hasta que se compruebe la escritura</translation>
    </message>
    <message>
        <source>reported later at %1</source>
        <translation>informado más tarde a las %1</translation>
    </message>
    <message>
        <source>refused by the web service: %1</source>
        <translation>rechazado por el servicio web: %1</translation>
    </message>
    <message>
        <source>Instruction</source>
        <translation>Instrucción</translation>
    </message>
    <message>
        <source>The installation instruction of the chosen row&apos;s car</source>
        <translation>La instrucción de montaje del coche de la fila elegida</translation>
    </message>
</context>
<context>
    <name>TfmLogin</name>
    <message>
        <source>CustomerID Installation</source>
        <translation>Alta de número de cliente</translation>
    </message>
    <message>
        <source>Name: </source>
        <translation>Usu.: </translation>
    </message>
    <message>
        <source>PWD:</source>
        <translation>Clave:</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>Entrar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Cancel (Esc): end without logging in</source>
        <translation>Cancelar (Esc): salir sin iniciar sesión</translation>
    </message>
</context>
<context>
    <name>TfmSettings</name>
    <message>
        <source>Settings</source>
        <translation>Configuración</translation>
    </message>
    <message>
        <source>Web service address:</source>
        <translation>Dirección del servicio web:</translation>
    </message>
    <message>
        <source>Test</source>
        <translation>Probar</translation>
    </message>
    <message>
        <source>Ask the web service for its version</source>
        <translation>Preguntar al servicio web por su versión</translation>
    </message>
    <message>
        <source>Customer pages:</source>
        <translation>Páginas de cliente:</translation>
    </message>
    <message>
        <source>Download page:</source>
        <translation>Página de descarga:</translation>
    </message>
    <message>
        <source>CA file:</source>
        <translation>Archivo de CA:</translation>
    </message>
    <message>
        <source>Only for a web service with its own certificate authority (https)</source>
        <translation>Solo para un servicio web con su propia autoridad de certificación (https)</translation>
    </message>
    <message>
        <source>Serial ports to try first, separated by ;</source>
        <translation>Puertos serie que se prueban primero, separados por ;</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Añadir</translation>
    </message>
    <message>
        <source>Serial ports:</source>
        <translation>Puertos serie:</translation>
    </message>
    <message>
        <source>Write the trace file (ProgressBarImp.txt)</source>
        <translation>Escribir el archivo de traza (ProgressBarImp.txt)</translation>
    </message>
    <message>
        <source>Language:</source>
        <translation>Idioma:</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Not a web service address: %1</source>
        <translation>No es una dirección de servicio web: %1</translation>
    </message>
    <message>
        <source>Asking the web service …</source>
        <translation>Consultando el servicio web …</translation>
    </message>
    <message>
        <source>The web service answered: version %1</source>
        <translation>El servicio web respondió: versión %1</translation>
    </message>
    <message>
        <source>The web service did not answer: %1</source>
        <translation>El servicio web no respondió: %1</translation>
    </message>
    <message>
        <source>Nothing was saved: %1</source>
        <translation>No se guardó nada: %1</translation>
    </message>
    <message>
        <source>The web service, the customer pages and the download page were on one host. Move the others along?

%1</source>
        <translation>El servicio web, las páginas de clientes y la página de descarga estaban en un mismo host. ¿Mover también las demás?

%1</translation>
    </message>
</context>
<context>
    <name>TfrmSVT</name>
    <message>
        <source>Cruise Control only</source>
        <translation>Solo control de crucero</translation>
    </message>
    <message>
        <source>Cruise Control &amp; Speed Limiter</source>
        <translation>Crucero y limitador</translation>
    </message>
    <message>
        <source>Edit SVT</source>
        <translation>Editar SVT</translation>
    </message>
    <message>
        <source>Cruise Control Editor</source>
        <translation>Editor del control de crucero</translation>
    </message>
    <message>
        <source>CAN-bus parameters are not edittable</source>
        <translation>Los parámetros del bus CAN no son editables</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Archivo</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Abrir</translation>
    </message>
    <message>
        <source>Open settings on local drive</source>
        <translation>Abrir ajustes del disco local</translation>
    </message>
    <message>
        <source>Save Default</source>
        <translation>Guardar modelo</translation>
    </message>
    <message>
        <source>Save settings on local drive as Model</source>
        <translation>Guardar los ajustes en el disco local como modelo</translation>
    </message>
    <message>
        <source>Save Web</source>
        <translation>Guardar web</translation>
    </message>
    <message>
        <source>Save settings to Web</source>
        <translation>Guardar los ajustes en la web</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>Close window</source>
        <translation>Cerrar ventana</translation>
    </message>
    <message>
        <source>Configuration</source>
        <translation>Configuración</translation>
    </message>
    <message>
        <source>Fixed Speed Limit</source>
        <translation>Límite fijo de velocidad</translation>
    </message>
    <message>
        <source>Speed Alert &apos;sound only&apos;</source>
        <translation>Aviso &apos;solo sonido&apos;</translation>
    </message>
    <message>
        <source>Fixed speed alert</source>
        <translation>Aviso fijo</translation>
    </message>
    <message>
        <source>No RPM Limit</source>
        <translation>Sin límite RPM</translation>
    </message>
    <message>
        <source>RPM Limit</source>
        <translation>Límite RPM</translation>
    </message>
    <message>
        <source>Automatic Transmission</source>
        <translation>Cambio automático</translation>
    </message>
    <message>
        <source>Manual Transmission</source>
        <translation>Cambio manual</translation>
    </message>
    <message>
        <source>For Both Buzzer On</source>
        <translation>Zumbador para ambos</translation>
    </message>
    <message>
        <source>Speed Limiter</source>
        <translation>Limitador</translation>
    </message>
    <message>
        <source>Cruise Control</source>
        <translation>Control de crucero</translation>
    </message>
    <message>
        <source>Both Off</source>
        <translation>Ambos apagados</translation>
    </message>
    <message>
        <source>Kilometer</source>
        <translation>Kilómetros</translation>
    </message>
    <message>
        <source>Miles</source>
        <translation>Millas</translation>
    </message>
    <message>
        <source>Speed Limiter Override (kick down)</source>
        <translation>Anular limitador (kick down)</translation>
    </message>
    <message>
        <source>Neutral Clutch NSSF</source>
        <translation>Neutro/embrague NSSF</translation>
    </message>
    <message>
        <source>RPM Safety Off</source>
        <translation>Sin seguridad RPM</translation>
    </message>
    <message>
        <source>Software Lock</source>
        <translation>Bloqueo por software</translation>
    </message>
    <message>
        <source>Savior</source>
        <translation>Savior</translation>
    </message>
    <message>
        <source>Function</source>
        <translation>Función</translation>
    </message>
    <message>
        <source>Speed limit</source>
        <translation>Límite de velocidad</translation>
    </message>
    <message>
        <source>Alert speed</source>
        <translation>Velocidad de aviso</translation>
    </message>
    <message>
        <source>RPM limit</source>
        <translation>Límite RPM</translation>
    </message>
    <message>
        <source>Transmission</source>
        <translation>Cambio</translation>
    </message>
    <message>
        <source>Buzzer</source>
        <translation>Zumbador</translation>
    </message>
    <message>
        <source>Speed unit</source>
        <translation>Unidad</translation>
    </message>
    <message>
        <source>Init</source>
        <translation>Inicio</translation>
    </message>
    <message>
        <source>Gain</source>
        <translation>Ganancia</translation>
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
        <translation>Tres hilos</translation>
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
        <translation>Interruptor_Hi</translation>
    </message>
    <message>
        <source>Switch_Lo</source>
        <translation>Interruptor_Lo</translation>
    </message>
    <message>
        <source>CAN</source>
        <translation>CAN</translation>
    </message>
    <message>
        <source>Speed</source>
        <translation>Velocidad</translation>
    </message>
    <message>
        <source>RPM</source>
        <translation>RPM</translation>
    </message>
    <message>
        <source>Brake</source>
        <translation>Freno</translation>
    </message>
    <message>
        <source>Neutral / Clutch</source>
        <translation>Neutro/embrague</translation>
    </message>
    <message>
        <source>Programmer</source>
        <translation>Programador</translation>
    </message>
    <message>
        <source>Read</source>
        <translation>Leer</translation>
    </message>
    <message>
        <source>Load settings from ECU</source>
        <translation>Cargar ajustes de la centralita</translation>
    </message>
    <message>
        <source>Write</source>
        <translation>Escribir</translation>
    </message>
    <message>
        <source>Read Web</source>
        <translation>Leer web</translation>
    </message>
    <message>
        <source>Load settings from Web</source>
        <translation>Cargar ajustes de la web</translation>
    </message>
    <message>
        <source>ReConnect</source>
        <translation>Reconectar</translation>
    </message>
    <message>
        <source>Analysis</source>
        <translation>Análisis</translation>
    </message>
    <message>
        <source>Diagnostic</source>
        <translation>Diagnóstico</translation>
    </message>
    <message>
        <source>Command Module</source>
        <translation>Mando</translation>
    </message>
    <message>
        <source>OEM Type</source>
        <translation>Original (OEM)</translation>
    </message>
    <message>
        <source>Standard</source>
        <translation>Estándar</translation>
    </message>
    <message>
        <source>Toggle</source>
        <translation>Conmutador</translation>
    </message>
    <message>
        <source>Momentary</source>
        <translation>Pulsador</translation>
    </message>
    <message>
        <source>Tap Step:</source>
        <translation>Paso por toque:</translation>
    </message>
    <message>
        <source>Button configuration</source>
        <translation>Configuración de botones</translation>
    </message>
    <message>
        <source>ON/OFF switch type</source>
        <translation>Tipo de interruptor ON/OFF</translation>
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
        <translation>Otros</translation>
    </message>
    <message>
        <source>Ix20</source>
        <translation>Ix20</translation>
    </message>
    <message>
        <source>Command module</source>
        <translation>Mando</translation>
    </message>
    <message>
        <source>Cruise control </source>
        <translation>Control de crucero </translation>
    </message>
    <message>
        <source>Speed limiter</source>
        <translation>Limitador</translation>
    </message>
    <message>
        <source>OEM type</source>
        <translation>Original</translation>
    </message>
    <message>
        <source>Low speed limiter</source>
        <translation>Limitador de baja velocidad</translation>
    </message>
    <message>
        <source>Speed limiter only</source>
        <translation>Solo limitador</translation>
    </message>
    <message>
        <source>Save as...</source>
        <translation>Guardar como...</translation>
    </message>
    <message>
        <source>Save the parameter set to a file you choose</source>
        <translation>Guardar el juego de parámetros en un archivo que usted elija</translation>
    </message>
</context>
</TS>
