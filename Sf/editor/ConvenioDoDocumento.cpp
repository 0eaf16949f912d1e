// The customer's agreement discount, the delivery address looked up by its post code, and the
// document's observations.
#include "Sf/editor/CamposDoCabecalho.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Mensagens.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/forms/controles/DBEdicao.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "Sf/editor/EdicaoDocFinanceiro.h"
#include "Sf/editor/EdicaoDocFinanceiroObs.h"
#include "Sf/editor/LeituraDoDocumento_p.h"

#include <QDialog>
#include <QKeyEvent>
#include <QDialogButtonBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace sf {

namespace conveniododocumento {

using namespace leitura;

// Applies what the customer and the delivery post code imply for a document, and edits its
// observations. RegistrarManipuladoresDoConvenio hooks the routines to the editor: the post code's
// validation, the F4 key and, for kinds 14 and 42, the change of the items total. The agreement is
// looked up by the master's CLIENTE; on a record being inserted its rate goes into TaxaConvenio
// and DESCINC, and its description reaches the tooltips through this helper. Address and
// observations are written into fields of the master data set.
void DicaDoConvenio(TEdicaoDocFinanceiro &e, const QString &texto)
{
    for (const char *nome : {"cbxCadastro", "edtCadastro", "edtDescinc"})
        if (auto *w = e.findChild<QWidget *>(QString::fromLatin1(nome)))
            w->setToolTip(texto);
    if (e.edtContraparte)
        e.edtContraparte->setToolTip(texto);
}

// Fills ENDENT, BAIRROENT, ESTADOENT and CIDADEENT from the first row the lookup returns. A null
// code, a failed query, an empty result or a row without a street ends it with nothing changed.
void DocfinCEPENTValidate(TEdicaoDocFinanceiro &e, db::Field &cep)
{
    if (cep.isNull() || !ModuloDados)
        return;
    db::Dataset consulta(QStringLiteral("ConsultaCEP"));
    consulta.setLockType(db::LockType::ReadOnly);
    // The operator's own login: the lookup needs no administrator.
    consulta.setConnection(&ModuloDados->Empresa);
    consulta.setSql(QStringLiteral("select * from dbo.FConsulta_CEP( :CEP )"));
    try {
        TAmpulheta ampulheta;
        consulta.params()[0].setValue(cep.asString());
        consulta.open();
    } catch (const std::exception &) {
        // An unreachable lookup leaves the address as it is.
        return;
    }
    if (consulta.isEmpty() || Nulo(consulta, "logradouro"))
        return;
    db::Dataset &m = e.TabelaEdicao;
    // A filled ENDENT is replaced by consent: with any answer other than 6 the four address fields
    // stay as they were.
    if (!Nulo(m, "ENDENT")
        && MensagemPergunta(QStringLiteral("O endereço de entrega já está preenchido. Deseja substituí-lo pelo do CEP digitado?"),
                            4 | 0x100) != 6)
        return;
    m.fieldByName(QStringLiteral("ENDENT")).setValue(Valor(consulta, "logradouro"));
    m.fieldByName(QStringLiteral("BAIRROENT")).setValue(Valor(consulta, "bairro"));
    m.fieldByName(QStringLiteral("ESTADOENT")).setValue(Valor(consulta, "uf"));
    m.fieldByName(QStringLiteral("CIDADEENT")).setValue(Valor(consulta, "cidade"));
}

} // namespace conveniododocumento

using namespace conveniododocumento;

void AplicarConvenioDoCliente(TEdicaoDocFinanceiro &e)
{
    db::Dataset &m = e.TabelaEdicao;
    const auto c = Consulta(QString::fromUtf8("select v.\"Número\", v.Nome, v.\"Observações\", v.Desconto from \"Convênio\" v "
                                              "join CLIENTE c on v.\"Número\" = c.\"Convênio\" where c.CLIENTE = :CLIENTE"),
                            {Valor(m, "CLIENTE")});
    QString texto;
    // Cleared before the result is examined, so a customer without an agreement does not inherit
    // the rate of the one before.
    e.TaxaConvenio = 0;
    if (!c->isEmpty()) {
        const double taxa = Numero(*c, "Desconto");
        // A stored document keeps the discount it was saved with; for it the agreement shows in
        // the tooltips alone.
        if (m.state() == db::DatasetState::Insert) {
            e.TaxaConvenio = taxa;
            m.fieldByName(QStringLiteral("DESCINC")).setValue(DescontoDoConvenio(Numero(m, "TOTITENS"), taxa));
        }
        // The four texts go in one arg call, which substitutes in a single pass: a "%1" inside the
        // agreement's name or remarks is not taken for a placeholder.
        texto = QString::fromUtf8("Convênio nº %1 - %2 - Desconto: %3% %4")
                    .arg(Texto(*c, "Número"), Texto(*c, "Nome").trimmed(), c->fieldByName(QStringLiteral("Desconto")).displayText(),
                         Texto(*c, "Observações"))
                    .trimmed();
    }
    // With no agreement the text is empty, which wipes the tooltip left by the previous customer.
    DicaDoConvenio(e, texto);
}

void ippObservacoesClick(TEdicaoDocFinanceiro &e)
{
    QString texto = Texto(e.TabelaEdicao, "OBSERVACAO");
    if (!EditarObservacoes(&e, texto))
        return;
    db::Dataset &m = e.TabelaEdicao;
    if (!m.isEditing())
        m.edit();
    m.fieldByName(QStringLiteral("OBSERVACAO")).setValue(texto);
}

namespace {

// F4 left unused by the control that has the focus opens the observations.
class TeclaDasObservacoes : public QObject {
public:
    explicit TeclaDasObservacoes(TEdicaoDocFinanceiro &e) : QObject(&e), editor_(e) {}
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        // The filter waits for the key at the window itself. Qt hands an ignored key press up the
        // parents, so F4 gets here after the focused control has declined it.
        if (objeto == &editor_ && evento->type() == QEvent::KeyPress) {
            const auto *tecla = static_cast<QKeyEvent *>(evento);
            if (tecla->key() == Qt::Key_F4 && tecla->modifiers() == Qt::NoModifier) {
                ExecutarProtegido(&editor_, QStringLiteral("TEdicaoDocFinanceiro::ippObservacoesClick"), [this] { ippObservacoesClick(editor_); });
                return true;
            }
        }
        return QObject::eventFilter(objeto, evento);
    }

private:
    TEdicaoDocFinanceiro &editor_;
};

} // namespace

void RegistrarManipuladoresDoConvenio(TEdicaoDocFinanceiro &e)
{
    TEdicaoDocFinanceiro *editor = &e;
    // The property marks the editor as already carrying the filter, so registering the handlers
    // again adds no second one.
    if (!e.property("TeclaDasObservacoes").toBool()) {
        e.setProperty("TeclaDasObservacoes", true);
        e.installEventFilter(new TeclaDasObservacoes(e));
    }
    e.Manipuladores.DocfinCEPENTValidate = [editor](db::Field &f) { DocfinCEPENTValidate(*editor, f); };
    // While the document is new its discount follows the items total.
    const int t = e.TipoDocumento();
    if (t == 14 || t == 42) {
        // The handler already in the slot is captured and called first, so this one extends it.
        // Registration order matters: a later plain assignment to the slot would drop both.
        auto anterior = e.Manipuladores.DocfinTOTITENSChange;
        e.Manipuladores.DocfinTOTITENSChange = [editor, anterior](db::Field &f) {
            if (anterior)
                anterior(f);
            if (editor->Interativo && editor->TabelaEdicao.state() == db::DatasetState::Insert)
                AplicarConvenioDoCliente(*editor);
        };
    }
}

} // namespace sf
