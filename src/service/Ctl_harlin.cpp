/*
 * Defines the one service object that the header declares extern.
 */
#include "service/Ctl_harlin.h"

TVHApi VHApi;
