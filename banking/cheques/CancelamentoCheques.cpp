/*
 * Records the cancellation of a cheque in DIACAN, keyed by account, document and number. Leaving
 * the number box makes BuscarCheque look the key up, and a cancellation already stored replaces
 * the record being inserted. EMITIDO governs the issue data: its change handler clears them, and
 * AtualizarControles enables or disables their box. AntesDeGravarRegistro refuses a cheque linked
 * to an entry in DIARIO, and the beforePost handler stamps the date and operator on new records.
 */
#include "banking/cheques/CancelamentoCheques.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/core/ValorTemporario.h"
#include "Repositorio/forms/controles/DBDataHora.h"
#include "Repositorio/forms/controles/DBEdicao.h"
#include "mainwindow/servicos/DBCaixaMarcacao.h"
#include "platform/db/Field.h"
#include "platform/ui/MdiHost.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QMainWindow>
#include <QPointer>
#include <QPushButton>

namespace {

TDBEdicao *CaixaDoCheque(QWidget *dono, const char *nome, db::DataSource *fonte, const char *campo)
{
    auto *e = new TDBEdicao(dono);
    e->setObjectName(QString::fromLatin1(nome));
    e->DefinirDataSource(fonte);
    e->DefinirDataField(QString::fromLatin1(campo));
    return e;
}

// Looks the operator up by name through EmpresaAdm, not through the company connection the form
// edits on. Gives 0 both without ModuloDados and when no row has the name, so the caller cannot
// tell the two apart.
int NumeroDoOperadorConectado()
{
    if (!ModuloDados)
        return 0;
    db::Dataset o;
    o.setConnection(&ModuloDados->EmpresaAdm);
    o.setSql(QStringLiteral("select NUMERO from OPERADOR where NOME = :NOME"));
    o.paramByName(QStringLiteral("NOME")).setValue(ModuloDados->ObterNomeOperador());
    o.open();
    return o.isEmpty() ? 0 : o.field(0).value().toInt();
}

}

TCancelamentoChequesEdicao::TCancelamentoChequesEdicao(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TEdicaoBase(dono, false, std::move(solicitante))
{
    setObjectName(QStringLiteral("CancelamentoChequesEdicao"));
    setWindowTitle(QStringLiteral("Cancelamento de cheques: Edição"));
    db::Connection *empresa = ModuloDados ? &ModuloDados->Empresa : nullptr;
    TabelaEdicao.setConnection(empresa);
    // The key is left as three parameters so that BuscarCheque can close the table, fill them and
    // reopen it on another record.
    TabelaEdicao.setSql(QStringList{QStringLiteral("select * from DIACAN"),
                                    QStringLiteral("where codconta=:CHAVE1 and coddoc=:CHAVE2 and numdoc=:CHAVE3")});
    qryChequeTemLancamento.setConnection(empresa);
    qryChequeTemLancamento.setLockType(db::LockType::ReadOnly);
    qryChequeTemLancamento.setSql(
        QStringLiteral("select Numlan from DIARIO where codconta=:CODCONTA and coddoc=:CODDOC and numdoc=:NUMDOC"));
    AdicionarComponente(qryChequeTemLancamento);

    auto *campos = new QFormLayout;
    edtConta = CaixaDoCheque(this, "edtConta", &dtsTabelaEdicao, "CODCONTA");
    campos->addRow(QStringLiteral("Conta"), edtConta);
    edtCoddoc = CaixaDoCheque(this, "edtCoddoc", &dtsTabelaEdicao, "CODDOC");
    campos->addRow(QStringLiteral("Documento"), edtCoddoc);
    edtNumdoc = CaixaDoCheque(this, "edtNumdoc", &dtsTabelaEdicao, "NUMDOC");
    campos->addRow(QStringLiteral("Numero"), edtNumdoc);
    // The number is the last of the three key boxes, so the other two are normally filled when it
    // is left; BuscarCheque gives up if one is still null.
    edtNumdoc->OnExit.chain([this](QObject *) { BuscarCheque(); });
    cbxEmitido = new TDBCaixaMarcacao(QStringLiteral("Documento foi emitido"), this);
    cbxEmitido->setObjectName(QStringLiteral("cbxEmitido"));
    cbxEmitido->Ligar(&dtsTabelaEdicao, QStringLiteral("EMITIDO"));
    campos->addRow(QString(), cbxEmitido);
    gbxDadosDaEmissao = new QGroupBox(this);
    gbxDadosDaEmissao->setObjectName(QStringLiteral("gbxDadosDaEmissao"));
    auto *emissao = new QFormLayout(gbxDadosDaEmissao);
    auto *data = new TDBDataHora(gbxDadosDaEmissao);
    data->setObjectName(QStringLiteral("edtDataemi"));
    data->DefinirDataSource(&dtsTabelaEdicao);
    data->DefinirDataField(QStringLiteral("DATAEMI"));
    emissao->addRow(QStringLiteral("Data:"), data);
    emissao->addRow(QString::fromUtf8("Histórico:"), CaixaDoCheque(gbxDadosDaEmissao, "edtHistorico", &dtsTabelaEdicao, "HISTORICO"));
    emissao->addRow(QStringLiteral("Valor:"), CaixaDoCheque(gbxDadosDaEmissao, "edtValor", &dtsTabelaEdicao, "VALOR"));
    campos->addRow(gbxDadosDaEmissao);
    AreaCliente()->addLayout(campos);
    AreaCliente()->addStretch();
    btnCancelar->hide();
    resize(460, 300);

    // A new record starts as not issued, which also keeps the issue box disabled until the mark is
    // set.
    TabelaEdicao.onNewRecord.set([](db::Dataset &d) { d.fieldByName(QStringLiteral("EMITIDO")).setValue(QStringLiteral("N")); });
    ValoresPadrao.emplace();
    ValoresPadrao->insert(QStringLiteral("EMITIDO"), QStringLiteral("N"));
    // Stamps inserted records alone, so saving a stored cancellation again keeps its first date
    // and operator. The date is the server's, at the start of the day.
    TabelaEdicao.beforePost.set([](db::Dataset &d) {
        if (d.state() != db::DatasetState::Insert || !ModuloDados)
            return;
        d.fieldByName(QStringLiteral("DATACAN")).setValue(ModuloDados->ObterDataServidor().startOfDay());
        d.fieldByName(QStringLiteral("OPERADOR")).setValue(NumeroDoOperadorConectado());
    });
    // The field settings are made here because they need the open dataset, and the reopening in
    // BuscarCheque passes through this handler again. DoAfterOpen is called explicitly, ahead of
    // the form's own steps.
    TabelaEdicao.afterOpen.set([this](db::Dataset &d) {
        DoAfterOpen(d);
        // The mask turns up to three characters into capitals and requires none; it is set only
        // when the column exists and holds text.
        if (db::Field *f = d.findField(QStringLiteral("CODDOC")); f && f->isStringType())
            f->setEditMask(QStringLiteral(">aaa"));
        // the issue data belong to an issued cheque alone
        if (db::Field *emitido = d.findField(QStringLiteral("EMITIDO")))
            emitido->onChange.set([this](db::Field &f) {
                // Whatever is not 'S', null included, empties the three fields, so clearing the
                // mark leaves no issue data behind on the record.
                if (f.asString().trimmed().toUpper() != u"S")
                    for (const char *c : {"DATAEMI", "HISTORICO", "VALOR"})
                        TabelaEdicao.fieldByName(QString::fromLatin1(c)).clear();
                AtualizarControles();
            });
    });
    CarregarControlesDados(this);
    // Comes after the handlers are set, since afterOpen must already be in place when the table
    // opens.
    TabelaEdicao.open();
    Inicializar();
    edtConta->setFocus();
}

void TCancelamentoChequesEdicao::BuscarCheque()
{
    // Acts on a record being inserted alone: leaving the number box of a stored one must not
    // cancel its pending edits.
    if (TabelaEdicao.state() != db::DatasetState::Insert || !TabelaEdicao.connection())
        return;
    // Copied out before DataSetsCancel, which discards the record these values were typed into;
    // they are needed afterwards to reopen the table.
    const QVariant conta = TabelaEdicao.fieldByName(QStringLiteral("CODCONTA")).value();
    const QVariant documento = TabelaEdicao.fieldByName(QStringLiteral("CODDOC")).value();
    const QVariant numero = TabelaEdicao.fieldByName(QStringLiteral("NUMDOC")).value();
    if (conta.isNull() || documento.isNull() || numero.isNull())
        return;
    db::Dataset existe;
    existe.setConnection(TabelaEdicao.connection());
    existe.setSql(QStringLiteral("select count(*) from DIACAN where codconta=:C and coddoc=:D and numdoc=:N"));
    existe.paramByName(QStringLiteral("C")).setValue(conta);
    existe.paramByName(QStringLiteral("D")).setValue(documento);
    existe.paramByName(QStringLiteral("N")).setValue(numero);
    existe.open();
    // No cancellation has this key yet, so the insertion goes on with what was typed.
    if (existe.field(0).value().toInt() == 0)
        return;
    {
        // Interativo is false for this block alone; the inner braces end that before the controls
        // are refreshed below.
        TValorTemporario naoInterativo(Interativo, false);
        DataSetsCancel();
        // New parameter values take effect when the query is opened, so closing, setting and
        // opening must keep this order.
        TabelaEdicao.close();
        TabelaEdicao.paramByName(QStringLiteral("CHAVE1")).setValue(conta);
        TabelaEdicao.paramByName(QStringLiteral("CHAVE2")).setValue(documento);
        TabelaEdicao.paramByName(QStringLiteral("CHAVE3")).setValue(numero);
        TabelaEdicao.open();
    }
    AtualizarControles();
    ExecutarAoMostrarRegistro();
}

void TCancelamentoChequesEdicao::AtualizarControles()
{
    TEdicaoBase::AtualizarControles();
    // Both tests are needed because the method may run before the box is built or while the table
    // is closed, when EMITIDO cannot be read.
    if (gbxDadosDaEmissao && TabelaEdicao.isActive())
        gbxDadosDaEmissao->setEnabled(TabelaEdicao.fieldByName(QStringLiteral("EMITIDO")).asString().trimmed().toUpper() == u"S");
}

// Refuses by throwing, which keeps the record from being saved. The parameters carry the same
// names as the fields, so one list of names serves to copy the key.
void TCancelamentoChequesEdicao::AntesDeGravarRegistro()
{
    qryChequeTemLancamento.close();
    for (const char *c : {"CODCONTA", "CODDOC", "NUMDOC"})
        qryChequeTemLancamento.paramByName(QString::fromLatin1(c)).setValue(TabelaEdicao.fieldByName(QString::fromLatin1(c)).value());
    qryChequeTemLancamento.open();
    // The first entry found is enough to refuse and to name in the message. Its number is copied
    // so that the query can be closed before the throw.
    const QString numlan = qryChequeTemLancamento.isEmpty() ? QString() : qryChequeTemLancamento.field(0).asString();
    qryChequeTemLancamento.close();
    if (!numlan.isEmpty())
        throw EErro(QString::fromUtf8("Este cheque está vinculado ao lançamento bancário número ") + numlan
                    + QStringLiteral(" e, portanto, não pode ser cancelado"));
}

void AbrirCancelamentoCheques(std::unique_ptr<TSolicitante> solicitante)
{
    // Lives until the function returns, so it covers the constructor too, which already opens the
    // table.
    TAmpulheta ampulheta;
    QPointer<TCancelamentoChequesEdicao> form = new TCancelamentoChequesEdicao(ui::mainWindow(), std::move(solicitante));
    MostrarForm(form);
}
