/* errors.cpp -- the table that turns a records error code into a message. */
#include "records/records.h"

/* Slots 0-7: high-score files (codes 500-507); 10-18: user database
   (510-518); 8, 9 and 19: unknown errors. */
static const char error_slots[20][256] = {
    "La Base de Datos tiene header incorrecto\n",
    "La Base de Datos tiene una version mayor al sistema favor de actualizar sistema o crear de nuevo el archivo\n",
    "La Base de Datos tiene una version menor a 1.0 --esto es imposible!!\n",
    "La Base de Datos tiene una version menor e incompatible con el sistema (diferente numero entero)\n",
    "La Base de Datos tiene una version mayor al sistema, favor de actualizar sistema o crear de nuevo el archivo\n",
    "Error en los registros de la Base de Datos\n",
    "Error al abrir el archivo, o este no existe!\n",
    "Error desconocido en la Base de Datos\n",
    "Error desconocido en la Base de Datos\n",
    "Error desconocido en la Base de Datos\n",
    "La Base de Datos tiene header incorrecto\n",
    "La Base de Datos tiene una version mayor al sistema favor de actualizar sistema o crear de nuevo el archivo\n",
    "La Base de Datos tiene una version menor a 1.0 --esto es imposible!!\n",
    "La Base de Datos tiene una version menor e incompatible con el sistema (diferente numero entero)\n",
    "La Base de Datos tiene una version mayor al sistema, favor de actualizar sistema o crear de nuevo el archivo\n",
    "Error en los registros de la Base de Datos\n",
    "La Base de datos no tiene numero de usuarios\n",
    "Error al abrir el archivo, o este no existe!\n",
    "Error desconocido en la Base de Datos\n",
    "Error desconocido en la Base de Datos\n",
};

// Codes 500-506 and 510-518 index the table directly, so 512 gives slot 12. Codes 507-509 give
// slot 7, and any other code, such as 0 or 600, gives slot 8. The result is a static string ending
// in a newline.
const char *records_error_text(int code)
{
    // Both ranges use code - 500 as the slot, so high-score codes land in slots 0-6 and database
    // codes in 10-18.
    if ((code >= 500 && code <= 506) || (code >= 510 && code <= 518)) {
        return error_slots[code - 500];
    }
    if (code >= 507 && code <= 509) {
        return error_slots[7];
    }
    return error_slots[8];
}
