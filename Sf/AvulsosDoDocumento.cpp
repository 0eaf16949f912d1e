#include "Sf/AvulsosDoDocumento.h"

#include "Sf/EdicaoDocFinanceiro.h"
#include "mainwindow/servicos/MDConsultas.h"
#include "platform/db/Field.h"

namespace sf {

void DocfinindFinalChange(TEdicaoDocFinanceiro &e)
{
    if (e.Receber())
        e.AjustarTela();
}

void qryDocfinitNUMREFValidate(TEdicaoDocFinanceiro &e, db::Field &campo)
{
    if (!e.Interativo || campo.isNull() || !MDConsultas)
        return;
    MDConsultas->VerificarProdutoAtivo(campo.asInteger());
}

void RegistrarManipuladoresAvulsos(TEdicaoDocFinanceiro &e)
{
    TEdicaoDocFinanceiro *editor = &e;
    e.Manipuladores.DocfinindFinalChange = [editor](db::Field &) { DocfinindFinalChange(*editor); };
    e.Manipuladores.qryDocfinitNUMREFValidate = [editor](db::Field &f) { qryDocfinitNUMREFValidate(*editor, f); };
}

} // namespace sf
