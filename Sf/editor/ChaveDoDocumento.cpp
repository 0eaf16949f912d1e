// The document type, number and access key of the fiscal document: the series a type brings,
// the defaults of own NF-e and NFC-e, and the key checked as number and series change.
#include "Sf/editor/CamposDoCabecalho.h"

#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/forms/controles/DBEdicao.h"
#include "Sf/editor/EdicaoDocFinanceiro.h"
#include "Sf/editor/LeituraDoDocumento_p.h"

namespace sf {

namespace chavedodocumento {

using namespace leitura;

// The type's row in the list of document types, matched exactly; false when absent.
bool LocalizarTipo(db::Dataset &tipos, const QString &codigo)
{
    if (!tipos.isActive())
        return false;
    for (tipos.first(); !tipos.eof(); tipos.next())
        if (Texto(tipos, "CODDOC") == codigo)
            return true;
    return false;
}

void DocfinCODDOCChange(TEdicaoDocFinanceiro &e)
{
    db::Dataset &m = e.TabelaEdicao;
    db::Dataset &tipos = e.qryDocumentoPrincipal;
    const QString codigo = Texto(m, "CODDOC").trimmed();
    if (!codigo.isEmpty() && m.isEditing() && LocalizarTipo(tipos, codigo)) {
        // The municipal declaration's model "05" is series 1.
        if (Texto(tipos, "ModeloDES30") == u"05")
            m.fieldByName(QStringLiteral("SERDOC")).setValue(QStringLiteral("1"));
        const bool propria = e.Receber() || Texto(m, "EmissãoNotaFiscal") == u"P";
        const QString modelo = Texto(tipos, "MODFISCAL").trimmed();
        if (e.ItensDoDocumento() && (e.Fiscal.Guia || e.Fiscal.GuiaReduzida) && propria) {
            if (modelo == u"65" && m.findField(QStringLiteral("indFinal"))) {
                m.fieldByName(QStringLiteral("indFinal")).setValue(QStringLiteral("1"));
                if (db::Field *f = m.findField(QStringLiteral("IndPres")))
                    f->setValue(QStringLiteral("1"));
            }
            if (modelo == u"55" && e.edtNumdoc)
                e.edtNumdoc->setEnabled(Parametro("PermiteDigitarNumeroEmNFe").toUpper() != u"N");
        }
    }
    e.AjustarTelaUmaVez();
}

} // namespace chavedodocumento

using namespace chavedodocumento;

void RegistrarManipuladoresDaChave(TEdicaoDocFinanceiro &e)
{
    TEdicaoDocFinanceiro *editor = &e;
    e.Manipuladores.DocfinCODDOCChange = [editor](db::Field &) { DocfinCODDOCChange(*editor); };
    e.Manipuladores.DocfinNUMDOCChange = [editor](db::Field &) { ValidarChaveNFe(*editor, false); };
}

} // namespace sf
