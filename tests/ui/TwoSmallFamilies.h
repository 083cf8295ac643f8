#pragma once
// Small families that the window tests share: a PIC18 for the filters and the remembered view
// with titles the loader drops and renames, a PIC16 whose titles partly meet its, and three
// PIC18 devices for the keyboard and the screen reader.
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

// Three devices of PIC18, for the keyboard and screen-reader tests. After loading: 0 "Product",
// 1 "Progr (Kb)", 2 "Pins", 3 "USB".
inline const QByteArray kThreePic18 =
    "Product,Program Memory KBytes,Pin Count,USB\r\n"
    "A>PIC18F2550,32,28,Full Speed\r\n"
    "A>PIC18F4550,32,40,Full Speed\r\n"
    "A>PIC18F45K22,32,40,None\r\n";
