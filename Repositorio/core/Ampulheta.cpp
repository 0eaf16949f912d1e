/*
 * Saves the screen cursor, or the arrow, before setting the hourglass; the destructor restores it.
 */
#include "Repositorio/core/Ampulheta.h"
#include "platform/ui/Cursor.h"

TAmpulheta::TAmpulheta(bool salvar) : cursorSalvo_(salvar ? ui::screenCursor() : ui::cursor::Arrow)
{
    ui::setScreenCursor(ui::cursor::HourGlass);
}

TAmpulheta::~TAmpulheta() { ui::setScreenCursor(cursorSalvo_); }
