#pragma once
// Two small families that the window tests of filters and the remembered view share: a PIC18
// with titles the loader drops and renames, and a PIC16 whose titles partly meet PIC18's.
#include <QByteArray>

// After loading: 0 "Product", 1 "Progr (Kb)", 2 "Pins", 3 "USB", 4 "CAN".
inline const QByteArray kPic18 =
    "Product,Status,Program Memory KBytes,Pin Count,USB,# of CAN Modules\r\n"
    "A>PIC18F2550,x,32,28,Full Speed,0\r\n"
    "A>PIC18F4550,x,32,40,Full Speed,0\r\n"
    "A>PIC18F2580,x,32,28,None,1\r\n"
    "A>PIC18F25K80,x,32,28,None,2\r\n"
    "A>PIC18F14K50,x,16,20,Full Speed,0\r\n"
    "A>PIC18F45K22,x,32,40,None,0\r\n";
// After loading: 0 "Product", 1 "Pins", 2 "RAM (B)".
inline const QByteArray kPic16 =
    "Product,Pin Count,RAM\r\n"
    "B>PIC16F877A,40,368\r\n"
    "B>PIC16F84A,18,68\r\n"
    "B>PIC16F1829,20,1024\r\n";
