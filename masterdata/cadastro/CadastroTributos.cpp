/*
 * Drives the tax and accounting controls for the client and supplier rows of a registration
 * window. The click methods read a box, or the row when there is no box, and enable the controls
 * that depend on it; NovoCliente, NovoFornecedor, ClienteMostrado and AplicarSimplesNacional also
 * write flags or default accounts into the rows. AntesDeGravarRegistro then checks that the tax
 * codes fit the flags and refuses the row with EErro. The datasets belong to the caller, controls
 * may be null, and values are written only to an open dataset that has a row.
 */
#include "masterdata/cadastro/CadastroTributos.h"

#include "Cb/Contabilizacao.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Mensagens.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/forms/edicao/EdicaoBase.h"
#include "masterdata/cadastro/ChavePixFornecedor.h"
#include "masterdata/ParametrosDaEmpresa_p.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/ui/TabSheet.h"

#include <QAbstractButton>
#include <initializer_list>

namespace {

void HabilitarControleTributario(QWidget *controle, bool habilitado)
{
    if (controle)
        controle->setEnabled(habilitado);
}

void MostrarControleTributario(QWidget *controle, bool visivel)
{
    if (controle)
        controle->setVisible(visivel);
}

// Returns the text untrimmed, so comparisons that must ignore padding trim it themselves. A closed
// dataset and an absent column both read as empty.
QString TextoDoCampoTributario(const db::Dataset &dataset, const char *campo)
{
    const db::Field *f = dataset.isActive() ? dataset.findField(QString::fromUtf8(campo)) : nullptr;
    return f ? f->asString() : QString();
}

// A row that can take values now: open and holding a row (being inserted counts).
bool TemLinhaTributaria(const db::Dataset &dataset)
{
    return dataset.isActive() && !dataset.isEmpty();
}

void EditarLinhaTributaria(db::Dataset &dataset)
{
    if (!dataset.isEditing())
        dataset.edit();
}

// Sets each flag that differs; the row goes into editing only when one does.
void DefinirFlagsTributarias(db::Dataset &dataset, std::initializer_list<const char *> campos, const QString &valor)
{
    // Two passes: the first only compares, so a row that already agrees is not put into editing.
    // Once one flag differs the second pass writes them all: S, N, N with the target N gives three
    // assignments. A blank flag differs from N and is filled.
    bool algum = false;
    for (const char *campo : campos)
        if (TextoDoCampoTributario(dataset, campo) != valor)
            algum = true;
    if (!algum)
        return;
    EditarLinhaTributaria(dataset);
    for (const char *campo : campos)
        dataset.fieldByName(QString::fromUtf8(campo)).setValue(valor);
}

const QString kCstPisCofinsComRetencao = QStringLiteral(
    "CST do PIS/COFINS incompatível para cliente com retenção destes tributos. Ajuste as informações na guia Cliente/Tributos.");
const QString kCstPisCofinsSemRetencao = QStringLiteral(
    "CST do PIS/COFINS incompatível para cliente sem retenção destes tributos. Ajuste as informações na guia Cliente/Tributos.");
const QString kCstIpiContribuinte = QStringLiteral(
    "CST do IPI incompatível para cliente contribuinte do IPI. Ajuste as informações na guia Cliente/Tributos.");
const QString kCstIpiNaoContribuinte = QStringLiteral(
    "CST do IPI incompatível para cliente não contribuinte do IPI. Ajuste as informações na guia Cliente/Tributos.");

}

TCadastroTributos::TCadastroTributos(TEdicaoBase &janela, db::Dataset &TabelaEdicao, db::Dataset &qryCliente,
                                     db::Dataset &qryFornecedor, const TControlesTributos &controles)
    : janela_(janela), TabelaEdicao_(TabelaEdicao), qryCliente_(qryCliente), qryFornecedor_(qryFornecedor), c_(controles)
{
}

// The box wins over the row, because during a click the field may not hold the new state yet.
// valorMarcado is what the row stores for a tick, which is N rather than S for
// cbxGerarDebitoPISCOFINS; it is used only when there is no box.
bool TCadastroTributos::Marcado(QAbstractButton *caixa, db::Dataset &dataset, const char *campo, const char *valorMarcado) const
{
    if (caixa)
        return caixa->isChecked();
    return TextoDoCampoTributario(dataset, campo).trimmed().compare(QString::fromUtf8(valorMarcado), Qt::CaseInsensitive) == 0;
}

bool TCadastroTributos::PessoaFisica() const
{
    if (c_.rbtCPF)
        return c_.rbtCPF->isChecked();
    // Without the button the length decides: 11 characters, or none, is a person; 14 is a company.
    return TextoDoCampoTributario(TabelaEdicao_, "CGCCPF").trimmed().size() < 14;
}

void TCadastroTributos::AplicarVisibilidade()
{
    MostrarControleTributario(c_.chkRetemISS, true);
    // Any one of the three parameters shows the whole sales group; they are not matched one by one
    // to the boxes below.
    const bool retemNaVenda = masterdata::ParametroDaEmpresaLigado(QStringLiteral("RetemCSLLVenda")) ||
                              masterdata::ParametroDaEmpresaLigado(QStringLiteral("RetemCOFINSVenda")) ||
                              masterdata::ParametroDaEmpresaLigado(QStringLiteral("RetemPISVenda"));
    for (QWidget *w : {static_cast<QWidget *>(c_.chkRetemTributosFederaisVenda), c_.pnlRetemTributosFederaisVenda,
                       static_cast<QWidget *>(c_.chkRetentorPIS), static_cast<QWidget *>(c_.chkRetentorCOFINS),
                       static_cast<QWidget *>(c_.chkRetentorCSLL)})
        MostrarControleTributario(w, retemNaVenda);
    MostrarControleTributario(c_.chkETerceiro, masterdata::ParametroDaEmpresaLigado(QStringLiteral("UsarCategoriaTerceiros")));
    const bool retentor = masterdata::ParametroDaEmpresaLigado(QStringLiteral("RetentorTributosContratacao"));
    // These are disabled rather than hidden, so the operator can still see what they hold.
    for (QWidget *w : {c_.chkRetemCSLL, c_.chkRetemCOFINS, c_.chkRetemPIS})
        HabilitarControleTributario(w, retentor);
    MostrarControleTributario(c_.chkCreditoPIS, masterdata::ParametroDaEmpresaLigado(QStringLiteral("CalcularPIS")));
    const bool adiantamento = masterdata::ParametroDaEmpresaLigado(QStringLiteral("UsarAdiantamento"));
    for (QWidget *w : {c_.lblContabilizacaoAdiantamentoCliente, c_.edtContabilizacaoAdiantamentoCliente,
                       c_.lblContabilizacaoAdiantamentoFornec, c_.edtContabilizacaoAdiantamentoFornec})
        MostrarControleTributario(w, adiantamento);
    // informed on the tab "Principal", shown here only
    HabilitarControleTributario(c_.chkOptanteSimplesNacional, false);
    HabilitarControleTributario(c_.chkProdutorRuralFornecedor, false);
}

void TCadastroTributos::chkClienteContribuinteIPIClick()
{
    // A contributor takes no note and no CST, so the tick disables all three controls.
    // AntesDeGravarRegistro holds the same rule for the code: S with a CST, or N without one, is
    // refused.
    const bool calcula = Marcado(c_.chkClienteContribuinteIPI, qryCliente_, "ContribuinteIPI", "S");
    for (QWidget *w : {c_.edtObsNaoContribuinteIPI, c_.cbxObsNaoContribuinteIPI, c_.cbxCSTIPI})
        HabilitarControleTributario(w, !calcula);
}

// The code is enabled for N, the same case in which AntesDeGravarRegistro demands one; for S it
// refuses one.
void TCadastroTributos::cbxGerarDebitoPISCOFINSClick()
{
    // ticked is "Não gerar débito", stored as 'N'
    HabilitarControleTributario(c_.cbxCSTPISCOFINS, Marcado(c_.cbxGerarDebitoPISCOFINS, qryCliente_, "RetemPISCOFINS", "N"));
}

// The master box sets all three taxes alike, so an earlier separate choice among PIS, COFINS and
// CSLL is lost with the click. Row and boxes are both written: the row for saving, the boxes so
// that the screen agrees at once.
void TCadastroTributos::chkRetemTributosFederaisVendaClick()
{
    const bool retem = Marcado(c_.chkRetemTributosFederaisVenda, qryCliente_, "RetentorCSLL_COFINS_PIS", "S");
    HabilitarControleTributario(c_.pnlRetemTributosFederaisVenda, retem);
    if (TemLinhaTributaria(qryCliente_))
        DefinirFlagsTributarias(qryCliente_, {"RetentorPIS", "RetentorCOFINS", "RetentorCSLL"},
                                retem ? QStringLiteral("S") : QStringLiteral("N"));
    for (QAbstractButton *b : {c_.chkRetentorPIS, c_.chkRetentorCOFINS, c_.chkRetentorCSLL})
        if (b && b->isChecked() != retem)
            b->setChecked(retem);
}

void TCadastroTributos::cbxContabilizarProvisaoClienteClick()
{
    HabilitarControleTributario(c_.edtContabilizacaoCliente,
                                Marcado(c_.cbxContabilizarProvisaoCliente, qryCliente_, "Contabilizar Provisão", "S"));
}

void TCadastroTributos::cbxContabilizarProvisaoFornecedorClick()
{
    HabilitarControleTributario(c_.edtContabilizacaoFornecedor,
                                Marcado(c_.cbxContabilizarProvisaoFornecedor, qryFornecedor_, "Contabilizar Provisão", "S"));
}

void TCadastroTributos::edtTipoSimplesNacionalExit()
{
    AplicarSimplesNacional();
}

void TCadastroTributos::AplicarSimplesNacional()
{
    if (!TemLinhaTributaria(qryFornecedor_))
        return;
    // Types 2 and 3 switch the three supplier withholdings off. Any other type returns without
    // touching them, so changing from 2 to another type does not bring an S back.
    const QString tipo = TextoDoCampoTributario(TabelaEdicao_, "TipoSimplesNacional").trimmed();
    if (tipo != QLatin1String("2") && tipo != QLatin1String("3"))
        return;
    EditarLinhaTributaria(qryFornecedor_);
    for (const char *campo : {"RetemPIS", "RetemCOFINS", "RetemCSLL"})
        qryFornecedor_.fieldByName(QString::fromUtf8(campo)).setValue(QStringLiteral("N"));
}

void TCadastroTributos::EditarConta(db::Dataset &dataset, const char *campo)
{
    // The rule editor is handed a field of the current row, so a button pressed with no row does
    // nothing.
    if (!TemLinhaTributaria(dataset))
        return;
    // a person's account is a fixed account or a mask, never an expression
    EditarRegraDeContabilizacao(dataset.fieldByName(QString::fromUtf8(campo)), RegraDoHost("TEdicaoCadastro"), &janela_);
}

void TCadastroTributos::edtContabilizacaoClienteButtonClick()
{
    EditarConta(qryCliente_, "CODCTA");
}

void TCadastroTributos::edtContabilizacaoFornecedorButtonClick()
{
    EditarConta(qryFornecedor_, "CODCTA");
}

void TCadastroTributos::edtContabilizacaoAdiantamentoClienteButtonClick()
{
    EditarConta(qryCliente_, "CODCTAAdiantamento");
}

void TCadastroTributos::edtContabilizacaoAdiantamentoFornecButtonClick()
{
    EditarConta(qryFornecedor_, "CODCTAAdiantamento");
}

// Decides by the stored number, while ClienteMostrado prefers the radio button. Traced: an
// 11-character number disables the withholding controls and sets six flags to N, CONTICMS among
// them; 14 characters with INSCEST filled set CONTICMS to S; 14 without it leave CONTICMS alone.
// Both ways end with the default accounts.
void TCadastroTributos::NovoCliente()
{
    if (!TemLinhaTributaria(qryCliente_))
        return;
    const QString documento = TextoDoCampoTributario(TabelaEdicao_, "CGCCPF").trimmed();
    const QList<QWidget *> retencoes{c_.chkRetemISS, c_.chkRetemTributosFederaisVenda, c_.pnlRetemTributosFederaisVenda};
    if (documento.size() < 14) {
        for (QWidget *w : retencoes)
            HabilitarControleTributario(w, false);
        DefinirFlagsTributarias(qryCliente_,
                                {"RetemISS", "RetentorCSLL_COFINS_PIS", "RetentorPIS", "RetentorCSLL", "RetentorCOFINS", "CONTICMS"},
                                QStringLiteral("N"));
    } else {
        if (documento.size() == 14 && !TextoDoCampoTributario(TabelaEdicao_, "INSCEST").isEmpty()) {
            EditarLinhaTributaria(qryCliente_);
            qryCliente_.fieldByName(QStringLiteral("CONTICMS")).setValue(QStringLiteral("S"));
        }
        for (QWidget *w : retencoes)
            HabilitarControleTributario(w, true);
    }
    PadroesContabeisCliente();
}

void TCadastroTributos::NovoFornecedor()
{
    if (TemLinhaTributaria(qryFornecedor_))
        PadroesContabeisFornecedor();
}

// Can be repeated on existing rows: a person whose five flags are already N is not put into
// editing, and for a company only the controls are enabled, with no flag changed.
void TCadastroTributos::ClienteMostrado()
{
    const QList<QWidget *> retencoes{c_.chkRetemISS, c_.chkRetemTributosFederaisVenda, c_.pnlRetemTributosFederaisVenda};
    if (PessoaFisica()) {
        for (QWidget *w : retencoes)
            HabilitarControleTributario(w, false);
        // the ICMS contributor is the operator's own choice here
        if (TemLinhaTributaria(qryCliente_))
            DefinirFlagsTributarias(qryCliente_, {"RetemISS", "RetentorCSLL_COFINS_PIS", "RetentorPIS", "RetentorCSLL", "RetentorCOFINS"},
                                    QStringLiteral("N"));
    } else {
        for (QWidget *w : retencoes)
            HabilitarControleTributario(w, true);
    }
}

// Overwrites both accounts and the provision flag without looking at what they hold, so it suits a
// new row and would discard the choices made in an existing one.
void TCadastroTributos::PadroesContabeis(db::Dataset &dataset, const char *conta, const char *adiantamento)
{
    if (!TemLinhaTributaria(dataset) || !ModuloDados)
        return;
    db::Dataset &parametros = ModuloDados->ParametrosEmpresa;
    if (!parametros.isActive())
        parametros.open();
    // the schema has the columns: a missing one is a damaged database, told to the caller
    const QVariant padrao = parametros.fieldByName(QString::fromUtf8(conta)).value();
    const QVariant padraoAdiantamento = parametros.fieldByName(QString::fromUtf8(adiantamento)).value();
    // Editing starts only after both defaults were read, so an exception there leaves the row as
    // it was.
    EditarLinhaTributaria(dataset);
    dataset.fieldByName(QStringLiteral("CODCTA")).setValue(padrao);
    dataset.fieldByName(QStringLiteral("Contabilizar Provisão")).setValue(QStringLiteral("S"));
    dataset.fieldByName(QStringLiteral("CODCTAAdiantamento")).setValue(padraoAdiantamento);
}

void TCadastroTributos::PadroesContabeisCliente()
{
    PadroesContabeis(qryCliente_, "CodctaPadraoCliente", "CodctaPadraoClienteAdiantamento");
}

void TCadastroTributos::PadroesContabeisFornecedor()
{
    PadroesContabeis(qryFornecedor_, "CodctaPadraoFornecedor", "CodctaPadraoFornecedoresAdiantamento");
}

void TCadastroTributos::AntesDeGravarRegistro()
{
    // With the client page hidden these checks are skipped even if the dataset has a row; without
    // a tab pointer the row alone decides.
    if (qryCliente_.isActive() && (!c_.tbsCliente || ui::isPageVisible(c_.tbsCliente)) && !qryCliente_.isEmpty()) {
        // a CST left empty is "no code", as "  " is: the combo is disabled when none applies
        const bool semCstPisCofins = TextoDoCampoTributario(qryCliente_, "CSTPISCOFINS").trimmed().isEmpty();
        const bool semCstIpi = TextoDoCampoTributario(qryCliente_, "CSTIPI").trimmed().isEmpty();
        // Upper-cased so that s counts as S; a flag that is neither S nor N is not checked against
        // its CST.
        const QString retem = TextoDoCampoTributario(qryCliente_, "RetemPISCOFINS").trimmed().toUpper();
        const QString contribuinte = TextoDoCampoTributario(qryCliente_, "ContribuinteIPI").trimmed().toUpper();
        // The four refusals form two pairs: S forbids a code, N requires one. The first that
        // applies throws, so the operator gets one message per attempt.
        if (retem == QLatin1String("S") && !semCstPisCofins)
            throw EErro(kCstPisCofinsComRetencao);
        if (retem == QLatin1String("N") && semCstPisCofins)
            throw EErro(kCstPisCofinsSemRetencao);
        if (contribuinte == QLatin1String("S") && !semCstIpi)
            throw EErro(kCstIpiContribuinte);
        if (contribuinte == QLatin1String("N") && semCstIpi)
            throw EErro(kCstIpiNaoContribuinte);
        auto preenchido = [](const db::Dataset &d, const char *campo) { return !TextoDoCampoTributario(d, campo).trimmed().isEmpty(); };
        // A delivery address with street and state but no city brings a warning, not a refusal,
        // and only if the main address has its own city.
        if (!preenchido(qryCliente_, "CIDADEENT") && preenchido(qryCliente_, "ENDENT") && preenchido(qryCliente_, "ESTADOENT") &&
            preenchido(TabelaEdicao_, "CIDADE"))
            MensagemAdvertencia(QStringLiteral("O município do endereço de entrega ficou em branco. Favor verificar."));
    }
    // Stands outside the client block, so it also runs when there is no client row, but not after
    // one of the exceptions above.
    if (chavePix_)
        chavePix_->AntesDeGravarRegistro();
}
