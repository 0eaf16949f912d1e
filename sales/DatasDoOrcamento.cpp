// The quote's dates: the issue date, the delivery term and the delivery date that follow each
// other, the base the due dates count from, future delivery, and the instalments' document type,
// account and bank of origin.
#include "sales/EdicaoOrcamento.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Mensagens.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/Personalizacao.h"
#include "Repositorio/core/ValorTemporario.h"
#include "Repositorio/forms/controles/DBEdicao.h"
#include "Repositorio/forms/controles/DBEdicaoPesquisa.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "Repositorio/forms/grade/GradeEdicao.h"
#include "mainwindow/servicos/DBCaixaMarcacao.h"
#include "platform/db/Field.h"

#include <QDateTime>

using namespace sales;

namespace {

// Reads a date column without raising: a closed dataset, a column that isn't there and a null all
// come back as an invalid QDate, so callers test isValid() before doing any arithmetic. The time
// of day is dropped.
QDate DataDoCampo(db::Dataset &d, const char *campo)
{
    db::Field *f = d.isActive() ? d.findField(QString::fromLatin1(campo)) : nullptr;
    return f && !f->isNull() ? f->asDateTime().date() : QDate();
}

// The same for whole numbers, with 0 for anything absent. An empty delivery term therefore reads
// as 0 days, and a caller that must tell empty from 0 has to ask the field itself, as
// edtEntregaExit does.
int InteiroDoCampo(db::Dataset &d, const char *campo)
{
    db::Field *f = d.isActive() ? d.findField(QString::fromLatin1(campo)) : nullptr;
    return f && !f->isNull() ? f->asInteger() : 0;
}

// True just while the row is being changed or inserted. The exit handlers of the dates start with
// it, so tabbing through a quote that is only being read alters nothing.
bool EmEdicao(db::Dataset &d)
{
    return d.isActive() && (d.state() == db::DatasetState::Edit || d.state() == db::DatasetState::Insert);
}

// The instalment columns a new row takes from the row the cursor came from.
const char *const kColunasDaParcelaAnterior[] = {"CODDOC", "Conta", "banco"};

} // namespace

// Prepares the instalments' grid in three steps: the two lists, the lookup columns with their cell
// editors, and the handlers on qryParcelas. The instalments have to be opened after this, or the
// afterOpen step below misses that opening.
void TEdicaoOrcamento::PrepararParcelas()
{
    // the document types of receivables and the accounts, both read-only lists of the window
    qryDocumentoParcela.setConnection(&ModuloDados->Geral);
    qryDocumentoParcela.setLockType(db::LockType::ReadOnly);
    qryDocumentoParcela.setSql(QStringLiteral("select CODDOC, DESCDOC from DOCUMENT where TIPO = 'Conta a pagar/receber' order by DESCDOC"));
    AdicionarComponente(qryDocumentoParcela);
    qryContaParcela.setConnection(&ModuloDados->Empresa);
    qryContaParcela.setLockType(db::LockType::ReadOnly);
    qryContaParcela.setSql(QStringLiteral("select CODCONTA, NOMEBANCO from CONTA order by NOMEBANCO"));
    AdicionarComponente(qryContaParcela);
    qryDocumentoParcela.open();
    qryContaParcela.open();
    // Adds a display column to the instalments whose text comes from a list by key: an instalment
    // with CODDOC 3 shows in DescDoc the DESCDOC of the list row whose CODDOC is 3. The list is
    // kept by address, so it has to live as long as the field.
    const auto procura = [this](const char *nome, const char *chave, db::Dataset &lista, const char *chaveDaLista, const char *resultado) {
        db::Field &f = qryParcelas.addField(QString::fromLatin1(nome), db::FieldType::String, 50);
        f.setKind(db::FieldKind::Lookup);
        f.keyFields = QString::fromLatin1(chave);
        f.lookupDataset = &lista;
        f.lookupKeyFields = QString::fromLatin1(chaveDaLista);
        f.lookupResultField = QString::fromLatin1(resultado);
    };
    procura("DescDoc", "CODDOC", qryDocumentoParcela, "CODDOC", "DESCDOC");
    procura("Nomebanco", "Conta", qryContaParcela, "CODCONTA", "NOMEBANCO");
    // Creates a hidden search editor for one grid column. Its object name is the one the
    // setControlType strings below give for that column, so the two must be changed together.
    const auto celula = [this](TDBEdicaoPesquisa *&c, const char *nome, const char *campo, db::Dataset &lista, const char *chave,
                               const char *titulo) {
        c = new TDBEdicaoPesquisa(this);
        c->setObjectName(QString::fromLatin1(nome));
        c->hide();
        c->DefinirDataSource(&dtsParcelas);
        c->DefinirDataField(QString::fromLatin1(campo));
        c->DefinirLookupTable(&lista);
        c->LookupField = QString::fromLatin1(chave);
        c->Selected = {QString::fromLatin1(titulo) + QStringLiteral("\t50\tDescrição"), QString::fromLatin1(chave) + QStringLiteral("\t9\tCódigo")};
        c->CanBeBlank = true;
    };
    celula(edtDocumentoParcela, "edtDocumentoParcela", "CODDOC", qryDocumentoParcela, "CODDOC", "DESCDOC");
    celula(edtContaParcela, "edtContaParcela", "Conta", qryContaParcela, "CODCONTA", "NOMEBANCO");
    grdParcelas->setControlType({QStringLiteral("CODDOC;CustomEdit;edtDocumentoParcela;F"), QStringLiteral("Conta;CustomEdit;edtContaParcela;F")});

    qryParcelas.afterOpen.chain([this](db::Dataset &d) {
        if (db::Field *valor = d.findField(QStringLiteral("VALOR")))
            valor->setDisplayFormat(QStringLiteral("#,#0.00"));
        ParcelasAbertasNaConfirmacao();
    });
    // with option 31 a new instalment takes the document, account and bank of the row left
    qryParcelas.beforeScroll.chain([this](db::Dataset &d) {
        if (!PersonalizacaoCliente(31) || !d.isActive() || d.isEmpty())
            return;
        UltimaParcela.clear();
        for (const char *c : kColunasDaParcelaAnterior)
            if (db::Field *f = d.findField(QString::fromLatin1(c)))
                UltimaParcela.insert(QString::fromLatin1(c), f->value());
    });
    // Only columns still null are filled, so what the operator typed wins. With document 5 and no
    // account remembered, a row posted with both empty gets document 5 and keeps its account null.
    qryParcelas.beforePost.chain([this](db::Dataset &d) {
        if (!PersonalizacaoCliente(31) || d.isEmpty())
            return;
        for (auto i = UltimaParcela.cbegin(); i != UltimaParcela.cend(); ++i)
            if (db::Field *f = d.findField(i.key()); f && f->isNull() && !i.value().isNull())
                f->setValue(i.value());
    });
}

// Ties the editors to their handlers through ExecutarProtegido, passing a name made of the given
// prefix plus Enter or Exit. A null entry handler means that editor has nothing to do on entry.
void TEdicaoOrcamento::LigarDatas()
{
    const auto ligar = [this](TDBEdicao *edicao, const QString &nome, void (TEdicaoOrcamento::*entrada)(),
                              void (TEdicaoOrcamento::*saida)()) {
        if (entrada)
            edicao->OnEnter.chain([this, nome, entrada](QObject *) {
                ExecutarProtegido(this, nome + QStringLiteral("Enter"), [this, entrada] { (this->*entrada)(); });
            });
        edicao->OnExit.chain([this, nome, saida](QObject *) {
            ExecutarProtegido(this, nome + QStringLiteral("Exit"), [this, saida] { (this->*saida)(); });
        });
    };
    // the probable sale date is entered and left as the issue date is
    ligar(edtDataEmi, QStringLiteral("TEdicaoOrcamento::edtDataemi"), &TEdicaoOrcamento::edtDataEmiEnter, &TEdicaoOrcamento::edtDataEmiExit);
    ligar(edtDataProvavel, QStringLiteral("TEdicaoOrcamento::edtDataemi"), &TEdicaoOrcamento::edtDataEmiEnter,
          &TEdicaoOrcamento::edtDataEmiExit);
    ligar(edtPrazoEntrega, QStringLiteral("TEdicaoOrcamento::edtEntrega"), &TEdicaoOrcamento::edtPrazoEntregaEnter,
          &TEdicaoOrcamento::edtPrazoEntregaExit);
    // The delivery date needs no entry handler: its exit works from the two dates alone, not from
    // a remembered value.
    ligar(edtEntrega, QStringLiteral("TEdicaoOrcamento::edtDataentrega"), nullptr, &TEdicaoOrcamento::edtEntregaExit);
    // clicked is emitted for the operator's action and not for setChecked, so showing a stored
    // quote in the box doesn't run the handler.
    connect(dbxEntregaFutura, &QCheckBox::clicked, this,
            Protegido(this, QStringLiteral("TEdicaoOrcamento::dbxEntregaFuturaClick"), [this] { dbxEntregaFuturaClick(); }));
}

// Brings what depends on the issue date up to date. A quote without a due date base gets base 1,
// counting from the issue date. With option 14 the validity becomes the issue date plus 30 days: 1
// March gives 31 March.
void TEdicaoOrcamento::DataDeEmissaoAlterada()
{
    db::Field &base = TabelaEdicao.fieldByName(QStringLiteral("BASEVENC"));
    if (base.isNull()) {
        // agregadosLigados_ is held false for this block only, while the base is written.
        const TValorTemporario<bool> desligado(agregadosLigados_, false);
        base.setValue(QStringLiteral("1"));
    }
    if (etapa_ == u"Atendimento")
        MostrarDataDeEntrega();
    const QDate emissao = DataDoCampo(TabelaEdicao, "DATAEMI");
    if (PersonalizacaoCliente(14) && emissao.isValid())
        TabelaEdicao.fieldByName(QStringLiteral("VALIDADE")).setValue(QDateTime(emissao.addDays(30), QTime()));
}

// Remembers the issue date on entry, because the exit handler needs the old date to know how many
// days to move the due dates.
void TEdicaoOrcamento::edtDataEmiEnter()
{
    if (!TabelaEdicao.isActive())
        return;
    // With no row and no insertion under way there is nothing to date.
    if (TabelaEdicao.isEmpty() && !EmEdicao(TabelaEdicao))
        return;
    if (TabelaEdicao.fieldByName(QStringLiteral("DATAEMI")).isNull()) {
        if (!EmEdicao(TabelaEdicao))
            TabelaEdicao.edit();
        // The date comes from the server, not from this computer's clock. It is filled in before
        // emissaoAnterior_ is taken, so changing the suggested date to one three days later moves
        // the due dates by three days.
        TabelaEdicao.fieldByName(QStringLiteral("DATAEMI")).setValue(QDateTime(ModuloDados->ObterDataServidor(), QTime()));
    }
    emissaoAnterior_ = DataDoCampo(TabelaEdicao, "DATAEMI");
}

// Moves the due dates by the difference between the remembered and the current issue date: from 10
// to 15 March is 5 days, from 15 back to 10 is -5. If either date is missing there is no
// difference to apply.
void TEdicaoOrcamento::edtDataEmiExit()
{
    if (!EmEdicao(TabelaEdicao))
        return;
    if (etapa_ == u"Atendimento")
        MostrarDataDeEntrega();
    const QDate emissao = DataDoCampo(TabelaEdicao, "DATAEMI");
    // due dates counted from the issue date move with it
    if (emissaoAnterior_.isValid() && emissao.isValid() && TabelaEdicao.fieldByName(QStringLiteral("BASEVENC")).asString() == u"1")
        DeslocarVencimentos(int(emissaoAnterior_.daysTo(emissao)));
    // The current date becomes the new starting point, so leaving the field again without a change
    // moves nothing further.
    emissaoAnterior_ = emissao;
}

void TEdicaoOrcamento::edtPrazoEntregaEnter()
{
    prazoAnterior_ = InteiroDoCampo(TabelaEdicao, "PRAZOENTREGA");
}

// Changing the term from 10 to 15 moves the due dates 5 days later; clearing it reads as 0 and
// moves them 10 days earlier.
void TEdicaoOrcamento::edtPrazoEntregaExit()
{
    const int prazo = InteiroDoCampo(TabelaEdicao, "PRAZOENTREGA");
    // due dates counted from the delivery date move with the term; a term first typed moves none
    if (prazoAnterior_ != 0 && prazo != prazoAnterior_ && TabelaEdicao.fieldByName(QStringLiteral("BASEVENC")).asString() == u"2")
        DeslocarVencimentos(prazo - prazoAnterior_);
    prazoAnterior_ = prazo;
}

// Delivery date = issue date + term in days, an empty term giving the issue date itself. Without
// an issue date the field stays as it is.
void TEdicaoOrcamento::MostrarDataDeEntrega()
{
    const QDate emissao = DataDoCampo(TabelaEdicao, "DATAEMI");
    if (!emissao.isValid())
        return;
    const QDateTime entrega(emissao.addDays(InteiroDoCampo(TabelaEdicao, "PRAZOENTREGA")), QTime());
    db::Field &campo = TabelaEdicao.fieldByName(QStringLiteral("Entrega"));
    // Compared before edit() is called, so a quote whose date is already right isn't put in edit
    // just by being shown.
    if (campo.value().toDateTime() == entrega)
        return;
    if (!EmEdicao(TabelaEdicao))
        TabelaEdicao.edit();
    const TValorTemporario<bool> desligado(agregadosLigados_, false);
    campo.setValue(entrega);
}

// The reverse of MostrarDataDeEntrega: the term is worked out from the two dates. Issue on 10
// March and delivery on 25 March give 15; a delivery before the issue gives a negative term.
void TEdicaoOrcamento::edtEntregaExit()
{
    if (!EmEdicao(TabelaEdicao))
        return;
    const QDate emissao = DataDoCampo(TabelaEdicao, "DATAEMI"), entrega = DataDoCampo(TabelaEdicao, "Entrega");
    if (!emissao.isValid() || !entrega.isValid())
        return;
    const int prazo = int(emissao.daysTo(entrega));
    // The null test matters for a delivery on the issue day: the term is 0, an empty field also
    // reads as 0, and without the test the 0 would not be written.
    if (prazo != InteiroDoCampo(TabelaEdicao, "PRAZOENTREGA") || TabelaEdicao.fieldByName(QStringLiteral("PRAZOENTREGA")).isNull())
        TabelaEdicao.fieldByName(QStringLiteral("PRAZOENTREGA")).setValue(prazo);
}

// Reads the base from the field, so it has to be called once BASEVENC holds the new value.
void TEdicaoOrcamento::BaseDosVencimentosAlterada()
{
    DeslocarVencimentos(DeslocamentoDaBaseDosVencimentos(TabelaEdicao.fieldByName(QStringLiteral("BASEVENC")).asString(),
                                                         DataDoCampo(TabelaEdicao, "DATAEMI").isValid(),
                                                         InteiroDoCampo(TabelaEdicao, "PRAZOENTREGA")));
}

// Decides which of the two delivery editors is open. With the company parameter on, Manutenção
// changes nothing and the other stages except Aprovação open the term whether or not the box is
// ticked. In the remaining cases a tick opens the delivery date and no tick closes both.
void TEdicaoOrcamento::dbxEntregaFuturaClick()
{
    db::Dataset parametros(QStringLiteral("qryParampi"));
    parametros.setConnection(&ModuloDados->EmpresaAdm);
    parametros.setLockType(db::LockType::ReadOnly);
    parametros.setSql(QStringLiteral("select PrazoDeEntregaInformado from parampi"));
    parametros.open();
    // No parameter row, or any value but S, counts as off; trimming accepts a padded column.
    const bool informado = !parametros.isEmpty() && parametros.field(0).asString().trimmed() == u"S";
    parametros.close();
    if (informado && etapa_ == u"Manutenção")
        return;
    if (informado && etapa_ != u"Aprovação") {
        edtPrazoEntrega->setEnabled(true);
        return;
    }
    if (dbxEntregaFutura->isChecked()) {
        edtEntrega->setEnabled(true);
        return;
    }
    edtPrazoEntrega->setEnabled(false);
    edtEntrega->setEnabled(false);
    // With both editors closed, the term is worked out again from the delivery date left in the
    // quote, provided the quote is in edit.
    edtEntregaExit();
}
