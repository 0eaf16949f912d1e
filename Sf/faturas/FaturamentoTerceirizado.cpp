/*
 * Lists a client's docpag documents of a period whose Afaturar is 'S' and either bills the ticked
 * ones through a receivable or withdraws them. Pesquisar fills the grid from SqlDosTerceirizados,
 * the user ticks rows, and btnGerarClick reads them back through Lista and Marcados. When billing,
 * it fills a new editor with the client, date and items; the documents are linked only when that
 * editor saves, by VincularTerceirizados. When reversing, EstornarTerceirizados updates them at
 * once. AFaturar carries the state between the steps: 'S' is listed, 'J' is linked to a
 * receivable, 'N' is withdrawn, so a new search drops whatever was handled.
 */
#include "Sf/faturas/FaturamentoTerceirizado.h"

#include "Repositorio/core/Excecoes.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Transaction.h"

#include <optional>

namespace sf::faturas {

namespace {

// Values are bound by position, in the order the parameters stand in the statement, and the loop
// stops at the shorter of the two lists. The returned row count is what callers use to tell
// whether the document was still in the state their WHERE asks for.
int Executar(db::Connection &c, const QString &sql, const QVariantList &valores)
{
    db::Dataset d;
    d.setConnection(&c);
    d.setSql(sql);
    for (int i = 0; i < valores.size() && i < d.params().count(); ++i)
        d.params()[i].setValue(valores[i]);
    d.execSQL();
    return d.rowsAffected();
}

} // namespace

// The inner select fixes kind, client, pending state and period, so a user filter containing OR
// can't widen the list past them. The outer select lets filter and order use the column aliases,
// such as [Valor dos Itens]. BETWEEN takes in both end dates; a start later than the end finds
// nothing.
QString SqlDosTerceirizados(bool servicos, const QString &filtro, const QString &ordem)
{
    const QString tipo = servicos ? QStringLiteral("Nota de serviço") : QStringLiteral("Entrada");
    const QString onde = filtro.trimmed().isEmpty() ? QString() : QStringLiteral("WHERE ") + filtro.trimmed();
    // Emissão is the default and also the tie-breaker, so it is kept from being named twice:
    // "Nome" gives ORDER BY [Nome],[Emissão], while an empty order gives ORDER BY [Emissão].
    // Dropping ']' keeps the remembered name inside its brackets.
    const QString por = ordem.isEmpty() || ordem == u"Emissão" ? QStringLiteral("ORDER BY [Emissão]")
                                                               : QStringLiteral("ORDER BY [%1],[Emissão]").arg(QString(ordem).remove(u']'));
    // The three texts go in by one arg call, which replaces all markers in a single pass; chained
    // calls would also replace a "%2" or "%3" occurring inside the filter.
    return QStringLiteral("select * from (select 0 as Marca, docpag.NUMINT as Interno, docpag.FORNECEDOR as Fornecedor, c.NOMECAD as Nome, "
                          "docpag.CODDOC as Documento, docpag.NUMDOC as [Número], docpag.SERDOC as [Série], docpag.DATAEMI as [Emissão], "
                          "docpag.VALOR as Valor, docpag.TOTITENS as [Valor dos Itens], docpag.HISTORICO as [Histórico], docpag.cliente, "
                          "docpag.[ValorVendaServiço] as [valorvendaserviço], docpag.AdicionalValorContratado, docpag.Tipo\n"
                          "from docpag left outer join Cadastro c on c.NUMCAD = docpag.FORNECEDOR\n"
                          "where docpag.tipo = '%1' and docpag.Afaturar = 'S' and docpag.cliente = :CLIENTE "
                          "and docpag.dataemi between :Dataini and :Datafim) t\n%2\n%3")
        .arg(tipo, onde, por);
}

// The percentage raises only the items' value, not the fixed one: fixed 100, items 200 and
// additional 10 add 100 + 200 * 1.1 = 320. Unticked rows are skipped, and with none ticked the
// total is 0.
double TotalDosServicos(const std::vector<TTerceirizado> &lista)
{
    double total = 0;
    for (const TTerceirizado &t : lista)
        if (t.Marcado)
            total += t.ValorFixo + t.ValorDosItens * (1 + t.Adicional / 100);
    return total;
}

// Every document must still be 'S'. If another user has billed or withdrawn one meanwhile, its
// update touches no row and the exception leaves before the commit. An id given twice fails as
// well, since the first pass has already made it 'N'.
void EstornarTerceirizados(db::Connection &c, const QList<int> &marcados)
{
    // A transaction is opened only when the connection has none; otherwise the work joins the
    // caller's, and committing is left to the caller.
    std::optional<db::TransactionGuard> transacao;
    if (!c.inTransaction())
        transacao.emplace(c);
    for (int n : marcados)
        if (Executar(c, QStringLiteral("update Docpag set AFaturar='N' where Numint=:Interno and AFaturar='S'"), {n}) != 1)
            throw EErro(QString::fromUtf8(TerceirizadoJaFaturado).arg(n));
    if (transacao)
        transacao->commit();
}

// Accepts a document that is pending, or already linked to this same receivable, so saving the
// receivable again passes. One linked elsewhere or withdrawn matches no row and throws. No
// transaction is opened here: a failure on the third id leaves the first two updated until the
// caller's transaction is undone.
void VincularTerceirizados(db::Connection &c, int docrec, const QList<int> &marcados)
{
    // The receivable's number is bound twice, as Docrec and Docrec2, because Executar binds by
    // position; the value list must keep the order docrec, id, docrec.
    for (int n : marcados)
        if (Executar(c, QStringLiteral("update Docpag set DocrecTerceirizado=:Docrec, AFaturar='J' where Numint=:Interno "
                                       "and (AFaturar='S' or (AFaturar='J' and DocrecTerceirizado=:Docrec2))"),
                     {docrec, n, docrec})
            != 1)
            throw EErro(QString::fromUtf8(TerceirizadoJaFaturado).arg(n));
}

} // namespace sf::faturas

// --- The windows.

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/FiltroSQL.h"
#include "Repositorio/forms/consulta/FiltroEdicao.h"
#include "Repositorio/core/Mensagens.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/forms/controles/DBEdicaoPesquisa.h"
#include "Repositorio/forms/controles/Edicao.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "Repositorio/core/MostrarForm.h"
#include "Sf/editor/EdicaoDocFinanceiro.h"
#include "platform/db/Field.h"
#include "platform/ui/MdiHost.h"
#include "platform/ui/Modal.h"
#include "platform/ui/ModalResult.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <QKeySequence>
#include <QShortcut>

#include <memory>

using namespace sf::faturas;

// Ties a code field and a lookup to each other over one list of operations. The lookup gets a bare
// pointer to the dataset while the caller's unique_ptr owns it, so the caller must destroy the
// lookup before the list. consulta and inclusao name the menu entries given to both controls.
TDBEdicaoPesquisa *ListaDasOperacoes(QWidget *dono, TEdicao *codigo, std::unique_ptr<db::Dataset> &lista, const QString &consulta,
                                     const QString &inclusao)
{
    lista = std::make_unique<db::Dataset>();
    lista->setLockType(db::LockType::ReadOnly);
    // Without the data module the list stays unopened, but the controls are still built and
    // linked.
    if (ModuloDados) {
        lista->setConnection(&ModuloDados->Empresa);
        // A null or blank USAR counts as usable, the same as 'S'; other values keep the operation
        // out of the list.
        lista->setSql(QStringLiteral("select DESCOPE, OPERACAO from OPERACAO where (USAR is null or USAR = ' ' or USAR = 'S') order by DESCOPE"));
        ExecutarProtegido(dono, QStringLiteral("ListaDasOperacoes"), [&] { lista->open(); });
    }
    auto *c = new TDBEdicaoPesquisa(dono);
    c->setObjectName(QStringLiteral("cbxOperacao"));
    c->LookupField = QStringLiteral("OPERACAO");
    c->Selected = {QString::fromUtf8("DESCOPE\t30\tDescrição"), QString::fromUtf8("OPERACAO\t8\tOperação")};
    c->CanBeBlank = true;
    c->DefinirLookupTable(lista.get());
    c->DefinirLinkEdit(codigo);
    codigo->DefinirLinkCombo(c);
    for (TControleComPesquisa *p : {static_cast<TControleComPesquisa *>(codigo), static_cast<TControleComPesquisa *>(c)}) {
        p->MenuLookup = consulta;
        p->MenuInsert = inclusao;
    }
    codigo->Loaded();
    c->Loaded();
    // the code in capitals, as the table keeps it
    QObject::connect(codigo, &QLineEdit::textEdited, codigo, [codigo](const QString &t) { codigo->setText(t.toUpper()); });
    return c;
}

// Asks for the operation and service of the note to generate. The three buttons end with different
// results, which btnGerarClick tells apart: Ok carries the two codes, Ignore goes on without them,
// Cancel stops. The owning window builds it once and runs it again each time, so the codes typed
// before are still there.
TPedeServico::TPedeServico(QWidget *dono) : QDialog(dono)
{
    setObjectName(QStringLiteral("PedeServico"));
    setWindowTitle(QStringLiteral("Dados da Nota Fiscal a gerar"));
    auto *g = new QGridLayout(this);
    // the operation and the service are picked from their lists, or typed as codes
    auto *operacao = new TEdicao(this);
    edtOperacao = operacao;
    edtOperacao->setObjectName(QStringLiteral("edtOperacao"));
    auto *servico = new TEdicao(this);
    edtServico = servico;
    edtServico->setObjectName(QStringLiteral("edtServico"));
    const auto lista = [this](std::unique_ptr<db::Dataset> &d, const QString &sql) {
        d = std::make_unique<db::Dataset>();
        d->setConnection(&ModuloDados->Empresa);
        d->setSql(sql);
        ExecutarProtegido(this, QStringLiteral("TPedeServico::FormCreate"), [&] { d->open(); });
    };
    // This list has to exist before cbxServico is built, because the lookup is handed its pointer
    // at creation.
    lista(qryServicos_, QStringLiteral("select Ident, Codref, Numref, irrf, iss from REF where Tipo = 'S' and coalesce(Inativo, 'N') = 'N' order by Ident"));
    const auto pesquisa = [this](TEdicao *edicao, db::Dataset *d, const QString &chave, const QStringList &colunas, const QString &nome) {
        auto *c = new TDBEdicaoPesquisa(this);
        c->setObjectName(nome);
        c->LookupField = chave;
        c->Selected = colunas;
        c->CanBeBlank = true;
        c->DefinirLookupTable(d);
        c->DefinirLinkEdit(edicao);
        edicao->DefinirLinkCombo(c);
        for (TControleComPesquisa *p : {static_cast<TControleComPesquisa *>(edicao), static_cast<TControleComPesquisa *>(c)}) {
            p->MenuLookup = QStringLiteral("imtListaDeServicosConsulta");
            p->MenuInsert = QStringLiteral("imtListaDeServicosEdicao");
        }
        edicao->Loaded();
        c->Loaded();
        return c;
    };
    cbxOperacao = ListaDasOperacoes(this, operacao, qryOperacoes_, QStringLiteral("TabelaOperacaoConsulta"), QStringLiteral("TabelaOperacaoEdicao"));
    cbxServico = pesquisa(servico, qryServicos_.get(), QStringLiteral("Numref"),
                                          {QString::fromUtf8("Ident\t30\tIdentificação"), QString::fromUtf8("Codref\t12\tCódigo"),
                                           QString::fromUtf8("Numref\t8\tServiço"), QString::fromUtf8("irrf\t6\tIRRF"),
                                           QString::fromUtf8("iss\t6\tISS")},
                          QStringLiteral("cbxServico"));
    g->addWidget(new QLabel(QStringLiteral("Operação"), this), 0, 0);
    g->addWidget(edtOperacao, 0, 1);
    g->addWidget(cbxOperacao, 0, 2);
    g->addWidget(new QLabel(QStringLiteral("Serviço"), this), 1, 0);
    g->addWidget(edtServico, 1, 1);
    g->addWidget(cbxServico, 1, 2);
    auto *b = new QHBoxLayout;
    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setDefault(true);
    btnDepois = new QPushButton(QStringLiteral("Informar depois"), this);
    btnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    b->addWidget(btnOK);
    b->addWidget(btnDepois);
    b->addWidget(btnCancelar);
    g->addLayout(b, 2, 0, 1, 3);
    // OK closes the dialog only when the check passes; otherwise it stays open with what was
    // typed.
    connect(btnOK, &QPushButton::clicked, this, [this] {
        if (btnOKClick())
            done(int(ui::ModalResult::Ok));
    });
    connect(btnDepois, &QPushButton::clicked, this, [this] { done(int(ui::ModalResult::Ignore)); });
    connect(btnCancelar, &QPushButton::clicked, this, [this] { done(int(ui::ModalResult::Cancel)); });
}

// C++ destroys the members, the dataset pointers among them, before the QDialog base deletes its
// child widgets. Left to Qt, the lookups would outlive their datasets. A child deleted here leaves
// its parent's list, so it is not deleted twice.
TPedeServico::~TPedeServico()
{
    // the lookups go before the lists they show
    delete cbxOperacao;
    delete cbxServico;
}

QString TPedeServico::Operacao() const { return edtOperacao->text().trimmed(); }
int TPedeServico::Servico() const { return edtServico->text().trimmed().toInt(); }

// Servico() gives 0 for an empty or non-numeric text, as toInt does, so the single test against 0
// covers those as well as negative codes.
bool TPedeServico::btnOKClick()
{
    if (Servico() <= 0 || Operacao().isEmpty()) {
        MensagemErro(QString::fromUtf8(DadosDaNotaIncompletos));
        return false;
    }
    return true;
}

namespace {

// Column positions of the grid. The header labels and the campos array in the constructor follow
// the same order, so a column added or moved here must change in both. cValor shows the items'
// value, not docpag.VALOR, and cFornecedor the supplier's name, not its number.
enum Colunas { cGerar, cInterno, cEmissao, cFornecedor, cValor, cFixo, cAdicional, cDoc, cNumero, cSerie, cHistorico };
const QLocale kLocal(QLocale::Portuguese, QLocale::Brazil);

// The receivable whose save links the ticked purchases, inside the save's own transaction.
class TEditorDoTerceirizado : public TEdicaoDocFinanceiro {
public:
    // Takes its own copy of the ticked ids. Later changes to the items in the editor don't alter
    // which documents get linked.
    TEditorDoTerceirizado(int tipo, QList<int> marcados)
        : TEdicaoDocFinanceiro(ui::mainWindow(), tipo, 1, QStringLiteral("DOCREC")), marcados_(std::move(marcados))
    {
    }
    // The base step runs first, then the link, using the NUMINT of the record just saved. An
    // exception from the link passes on to the save that called this. Each further save of the
    // same record runs it again, which VincularTerceirizados allows for.
    void AposGravarRegistro() override
    {
        TEdicaoDocFinanceiro::AposGravarRegistro();
        VincularTerceirizados(ModuloDados->Empresa, TabelaEdicao.fieldByName(QStringLiteral("NUMINT")).asInteger(), marcados_);
    }

private:
    QList<int> marcados_;
};

} // namespace

// Builds the window for one of four uses: goods or services, billing or reversal. The controls
// come first, then the option check, then the remembered values, which need the controls and
// ordem_ to write into.
TMontarFaturamentoTerceirizado::TMontarFaturamentoTerceirizado(QWidget *dono, bool estorno, bool servicos)
    : TJanela(dono, false), estorno_(estorno), servicos_(servicos)
{
    setObjectName(QStringLiteral("MontarFaturamentoTerceirizado"));
    const QString tipo = servicos ? QStringLiteral("serviços") : QStringLiteral("mercadorias");
    setWindowTitle(QStringLiteral("Faturamento terceirizado de ") + tipo + (estorno ? QStringLiteral(" - Estorno de documentos a faturar") : QString()));
    auto *v = new QVBoxLayout(this);
    auto *g = new QGridLayout;
    edtDe = new QDateEdit(this);
    edtAte = new QDateEdit(this);
    for (QDateEdit *d : {edtDe, edtAte}) {
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        d->setCalendarPopup(true);
        // Today is the starting value for both ends; a remembered date replaces it further down.
        d->setDate(QDate::currentDate());
    }
    edtDe->setObjectName(QStringLiteral("edtDe"));
    edtAte->setObjectName(QStringLiteral("edtAte"));
    auto *cliente = new TEdicao(this);
    edtCliente = cliente;
    edtCliente->setObjectName(QStringLiteral("edtCliente"));
    qryClientes_ = std::make_unique<db::Dataset>();
    qryClientes_->setLockType(db::LockType::ReadOnly);
    qryClientes_->setConnection(&ModuloDados->Geral);
    qryClientes_->setSql(QStringLiteral("select NOMECAD, NUMCAD from CADASTRO order by NOMECAD"));
    ExecutarProtegido(this, QStringLiteral("TMontarFaturamentoTerceirizado::FormCreate"), [this] { qryClientes_->open(); });
    cbxCliente = new TDBEdicaoPesquisa(this);
    cbxCliente->setObjectName(QStringLiteral("cbxCliente"));
    cbxCliente->LookupField = QStringLiteral("NUMCAD");
    cbxCliente->Selected = {QStringLiteral("NOMECAD\t40\tNome"), QStringLiteral("NUMCAD\t8\tNúmero")};
    cbxCliente->CanBeBlank = true;
    cbxCliente->DefinirLookupTable(qryClientes_.get());
    cbxCliente->DefinirLinkEdit(cliente);
    cliente->DefinirLinkCombo(cbxCliente);
    cliente->Loaded();
    cbxCliente->Loaded();
    memFiltro = new QPlainTextEdit(this);
    memFiltro->setObjectName(QStringLiteral("memFiltro"));
    memFiltro->setReadOnly(true);
    memFiltro->setMaximumHeight(60);
    btnFiltrar = new QPushButton(QStringLiteral("Mais filtros..."), this);
    btnFiltrar->setObjectName(QStringLiteral("btnFiltrar"));
    btnPesquisar = new QPushButton(QStringLiteral("Pesquisar"), this);
    btnPesquisar->setObjectName(QStringLiteral("btnPesquisar"));
    g->addWidget(new QLabel(QStringLiteral("Data de emissão  De:"), this), 0, 0);
    g->addWidget(edtDe, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Até:"), this), 0, 2);
    g->addWidget(edtAte, 0, 3);
    g->addWidget(new QLabel(QStringLiteral("Cliente"), this), 1, 0);
    g->addWidget(edtCliente, 1, 1);
    g->addWidget(cbxCliente, 1, 2, 1, 2);
    g->addWidget(memFiltro, 0, 4, 2, 1);
    g->addWidget(btnFiltrar, 0, 5);
    g->addWidget(btnPesquisar, 1, 5);
    v->addLayout(g);
    grdDocfinO = new QTreeWidget(this);
    grdDocfinO->setObjectName(QStringLiteral("grdDocfinO"));
    grdDocfinO->setRootIsDecorated(false);
    grdDocfinO->setHeaderLabels({QStringLiteral("Gerar"), QStringLiteral("Nº interno"), QStringLiteral("Emissão"), QStringLiteral("Fornecedor"),
                                 QStringLiteral("Valor"), QStringLiteral("Valor Fixo"), QStringLiteral("Adicional %"), QStringLiteral("Doc"),
                                 QStringLiteral("Número"), QStringLiteral("Série"), QStringLiteral("Histórico")});
    // Without clickable sections the header emits no sectionClicked, and ordering by column would
    // not work.
    grdDocfinO->header()->setSectionsClickable(true);
    v->addWidget(grdDocfinO);
    auto *b = new QHBoxLayout;
    b->addStretch();
    btnGerar = new QPushButton(estorno ? QStringLiteral("Estornar") : QStringLiteral("Gerar"), this);
    btnGerar->setObjectName(QStringLiteral("btnGerar"));
    btnFechar = new QPushButton(QStringLiteral("Fechar"), this);
    btnFechar->setObjectName(QStringLiteral("btnFechar"));
    b->addWidget(btnGerar);
    b->addWidget(btnFechar);
    v->addLayout(b);
    PedeServico = new TPedeServico(this);
    connect(btnPesquisar, &QPushButton::clicked, this, [this] { Pesquisar(ordem_); });
    connect(btnFiltrar, &QPushButton::clicked, this, [this] { btnFiltrarClick(); });
    // A header click searches again in that column's order, so the database sorts numbers and
    // dates by value rather than as displayed text. The fifth column, index 4, gives "Valor dos
    // Itens". Index 0 gives the constant Marca, which leaves the rows in Emissão order. The new
    // search also clears the ticks.
    connect(grdDocfinO->header(), &QHeaderView::sectionClicked, this, [this](int c) {
        static const char *campos[] = {"Marca", "Interno", "Emissão", "Nome", "Valor dos Itens", "valorvendaserviço", "AdicionalValorContratado",
                                       "Documento", "Número", "Série", "Histórico"};
        Pesquisar(QString::fromUtf8(campos[c]));
    });
    connect(btnGerar, &QPushButton::clicked, this, [this] { btnGerarClick(); });
    // the space bar ticks the current row, as a click on its box does
    auto *marcar = new QShortcut(QKeySequence(Qt::Key_Space), grdDocfinO, nullptr, nullptr, Qt::WidgetShortcut);
    connect(marcar, &QShortcut::activated, this, [this] {
        if (QTreeWidgetItem *it = grdDocfinO->currentItem(); it && (it->flags() & Qt::ItemIsUserCheckable))
            it->setCheckState(cGerar, it->checkState(cGerar) == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    });
    connect(btnFechar, &QPushButton::clicked, this, [this] { close(); });
    // An inactive parameter table, an absent column and any value other than S, trimmed and in
    // either case, all count as switched off. Construction still runs to its end; naoInicializado_
    // tells AbrirFaturamentoTerceirizado to discard the window.
    const db::Field *opcao = ModuloDados && ModuloDados->ParametrosEmpresa.isActive()
                                 ? ModuloDados->ParametrosEmpresa.findField(QStringLiteral("UsarFaturamentoTerceirizado"))
                                 : nullptr;
    if (!opcao || opcao->asString().trimmed().toUpper() != u"S") {
        naoInicializado_ = true;
        MensagemErro(QString::fromUtf8(TerceirizadoDesligado));
    }
    qryTerceirizados_ = std::make_unique<db::Dataset>();
    qryTerceirizados_->setLockType(db::LockType::ReadOnly);
    qryTerceirizados_->setConnection(&ModuloDados->Empresa);
    // each user finds the period, the filter and the order as left
    Memoria.addText(QStringLiteral("memFiltro.Text"), [this] { return memFiltro->toPlainText(); },
                    [this](const QString &t) { memFiltro->setPlainText(t); });
    Memoria.addText(QStringLiteral("Info.Ordem"), [this] { return ordem_; }, [this](const QString &t) { ordem_ = t; });
    for (QDateEdit *d : {edtDe, edtAte})
        Memoria.addText(d->objectName() + QStringLiteral(".Date"), [d] { return d->date().toString(Qt::ISODate); }, [d](const QString &v) {
            // A stored text that is not a valid ISO date is ignored and the field keeps its
            // current date.
            if (const QDate data = QDate::fromString(v, Qt::ISODate); data.isValid())
                d->setDate(data);
        });
    // Restoring comes after all the addText calls above, so every remembered value already has its
    // reader and writer.
    MemoriaBeforeRestorePlacement();
    RestaurarMemorias();
    InicializarCustomizacao();
}

// Same order as in TPedeServico: qryClientes_ is a member and would go before the child widgets.
TMontarFaturamentoTerceirizado::~TMontarFaturamentoTerceirizado()
{
    // the lookup goes before the list it shows
    delete cbxCliente;
}

// Makes sure the dataset is open, so that the filter editor and MontarFiltroSQL have its columns
// to work with. If a search has left it open, that result serves and is kept. Otherwise it runs
// the list's own statement under conditions meant to match no row: a null Interno, client 0 and
// the single day 2000-01-01.
void TMontarFaturamentoTerceirizado::AbrirSemLinhas()
{
    if (qryTerceirizados_->isActive())
        return;
    qryTerceirizados_->setSql(SqlDosTerceirizados(servicos_, QStringLiteral("Interno is null"), QString()));
    qryTerceirizados_->paramByName(QStringLiteral("CLIENTE")).setValue(0);
    qryTerceirizados_->paramByName(QStringLiteral("Dataini")).setValue(QDate(2000, 1, 1));
    qryTerceirizados_->paramByName(QStringLiteral("Datafim")).setValue(QDate(2000, 1, 1));
    qryTerceirizados_->open();
}

// Changes only the filter text, and only when EditarFiltro returns true; the list stays as it is
// until the next search.
void TMontarFaturamentoTerceirizado::btnFiltrarClick()
{
    TAmpulheta ampulheta;
    try {
        AbrirSemLinhas();
        QString filtro = memFiltro->toPlainText();
        if (EditarFiltro(filtro, *qryTerceirizados_))
            memFiltro->setPlainText(filtro);
    } catch (const std::exception &e) {
        MensagemErro(MensagemDaExcecao(e));
    }
}

// The period and client checks come before the grid is cleared, so a refused search keeps the rows
// and ticks on screen. Past that point the old list is gone, even if the filter turns out to be
// invalid.
void TMontarFaturamentoTerceirizado::Pesquisar(const QString &ordem)
{
    if (edtDe->text().trimmed().isEmpty() || edtAte->text().trimmed().isEmpty()) {
        MensagemErro(QStringLiteral("Período deve ser informado"));
        return;
    }
    if (edtCliente->text().trimmed().isEmpty()) {
        MensagemErro(QStringLiteral("Cliente deve ser informado"));
        return;
    }
    TAmpulheta ampulheta;
    grdDocfinO->clear();
    // the filter's words become parameters of the list's own columns, never text of the statement
    const QString texto = memFiltro->toPlainText();
    QString filtro;
    // A text beginning with the SemFiltroDefinido marker counts as no filter, just like a blank
    // one.
    if (!texto.trimmed().isEmpty() && !texto.startsWith(SemFiltroDefinido)) {
        try {
            AbrirSemLinhas();
            filtro = MontarFiltroSQL(texto, *qryTerceirizados_);
        } catch (const std::exception &e) {
            MensagemErro(MensagemDaExcecao(e));
            return;
        }
    }
    db::Dataset &d = *qryTerceirizados_;
    // The filter has to be built before this close, while the dataset is still open on its
    // columns; only then does the dataset take the new statement.
    d.close();
    d.setSql(SqlDosTerceirizados(servicos_, filtro, ordem));
    d.paramByName(QStringLiteral("CLIENTE")).setValue(edtCliente->text().trimmed().toInt());
    d.paramByName(QStringLiteral("Dataini")).setValue(edtDe->date());
    d.paramByName(QStringLiteral("Datafim")).setValue(edtAte->date());
    d.open();
    // A null amount shows as an empty cell, others in Brazilian format: 1234.5 becomes 1.234,50.
    const auto numero = [](const db::Field &f) { return f.isNull() ? QString() : kLocal.toString(f.asFloat(), 'f', 2); };
    for (d.first(); !d.eof(); d.next()) {
        auto *it = new QTreeWidgetItem(grdDocfinO);
        it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
        it->setCheckState(cGerar, Qt::Unchecked);
        it->setText(cInterno, d.fieldByName(QStringLiteral("Interno")).asString());
        it->setText(cEmissao, d.fieldByName(QString::fromUtf8("Emissão")).asDateTime().date().toString(QStringLiteral("dd/MM/yyyy")));
        it->setText(cFornecedor, d.fieldByName(QStringLiteral("Nome")).asString());
        it->setText(cValor, numero(d.fieldByName(QStringLiteral("Valor dos Itens"))));
        it->setText(cFixo, numero(d.fieldByName(QString::fromUtf8("valorvendaserviço"))));
        it->setText(cAdicional, numero(d.fieldByName(QStringLiteral("AdicionalValorContratado"))));
        it->setText(cDoc, d.fieldByName(QStringLiteral("Documento")).asString());
        it->setText(cNumero, d.fieldByName(QString::fromUtf8("Número")).asString());
        it->setText(cSerie, d.fieldByName(QString::fromUtf8("Série")).asString());
        it->setText(cHistorico, d.fieldByName(QString::fromUtf8("Histórico")).asString());
        it->setData(cValor, Qt::UserRole, d.fieldByName(QStringLiteral("Valor dos Itens")).asFloat());
        it->setData(cFixo, Qt::UserRole, d.fieldByName(QString::fromUtf8("valorvendaserviço")).asFloat());
        it->setData(cAdicional, Qt::UserRole, d.fieldByName(QStringLiteral("AdicionalValorContratado")).asFloat());
    }
    // Remembered only once the rows are read, so a search that fails keeps the earlier order.
    ordem_ = ordem;
    if (grdDocfinO->topLevelItemCount() == 0)
        MensagemAdvertencia(QStringLiteral("Nenhum documento foi encontrado"));
}

// Returns every row, ticked or not; TotalDosServicos and the goods loop skip the unticked ones
// themselves.
std::vector<TTerceirizado> TMontarFaturamentoTerceirizado::Lista() const
{
    std::vector<TTerceirizado> r;
    for (int i = 0; i < grdDocfinO->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *it = grdDocfinO->topLevelItem(i);
        // The braces fill TTerceirizado by position. The last three values are all doubles, so
        // reordering those fields in the struct would swap amounts without a compile error.
        r.push_back({it->text(cInterno).toInt(), it->checkState(cGerar) == Qt::Checked, it->data(cValor, Qt::UserRole).toDouble(),
                     it->data(cFixo, Qt::UserRole).toDouble(), it->data(cAdicional, Qt::UserRole).toDouble()});
    }
    return r;
}

QList<int> TMontarFaturamentoTerceirizado::Marcados() const
{
    QList<int> r;
    for (const TTerceirizado &t : Lista())
        if (t.Marcado)
            r << t.Interno;
    return r;
}

// Runs the billing or the reversal for the ticked rows, then searches again. Only the billing of
// services asks for operation and service first; cancelling there returns before anything is
// touched.
void TMontarFaturamentoTerceirizado::btnGerarClick()
{
    QString operacao;
    int servico = 0;
    if (servicos_ && !estorno_) {
        PedeServico->edtOperacao->setFocus();
        const int r = ui::runModal(PedeServico);
        // The codes are read only on OK. "Informar depois" leaves the operation empty and the
        // service 0, whatever was typed. Any other result, such as closing the dialog with Esc,
        // counts as cancelling.
        if (r == int(ui::ModalResult::Ok)) {
            operacao = PedeServico->Operacao();
            servico = PedeServico->Servico();
        } else if (r != int(ui::ModalResult::Ignore))
            return;
    }
    // With the grid disabled the ticks stay as Lista and Marcados read them while the editor is
    // open. The early return below has to enable it again itself; the other paths reach the line
    // after the catch.
    grdDocfinO->setEnabled(false);
    try {
        if (estorno_) {
            TAmpulheta ampulheta;
            EstornarTerceirizados(ModuloDados->Empresa, Marcados());
        } else {
            const std::vector<TTerceirizado> lista = Lista();
            std::unique_ptr<TEditorDoTerceirizado> e;
            {
                // The inner block ends the TAmpulheta once the editor is built, before the editor
                // runs and waits for the user.
                TAmpulheta ampulheta;
                e = std::make_unique<TEditorDoTerceirizado>(servicos_ ? 1 : 14, Marcados());
            }
            if (e->NaoInicializado()) {
                grdDocfinO->setEnabled(true);
                return;
            }
            // The editor is held to this one record: its save links the ticked documents to
            // whichever record is saved, so moving to another would tie them to the wrong
            // receivable.
            for (QPushButton *b : {e->btnLocalizar, e->btnIncluir})
                if (b)
                    b->hide();
            if (auto *n = e->findChild<QWidget *>(QStringLiteral("edtNumint")))
                n->setEnabled(false);
            db::Dataset &m = e->TabelaEdicao;
            if (!m.isEditing())
                m.edit();
            // The issue date comes from the server's clock, not from the workstation's.
            m.fieldByName(QStringLiteral("DATAEMI")).setValue(ModuloDados->ObterDataHoraServidor().date());
            // An operation left for later is stored as null rather than as an empty text.
            if (servicos_)
                if (db::Field *f = m.findField(QStringLiteral("OPERACAO")))
                    f->setValue(operacao.isEmpty() ? QVariant() : QVariant(operacao));
            m.fieldByName(QStringLiteral("CLIENTE")).setValue(edtCliente->text().trimmed().toInt());
            if (db::Dataset *itens = e->ItensDoDocumento()) {
                // Adds one item between the editor's own before and after steps, so those run for
                // generated items too. The fields are set after append, on the new row.
                const auto item = [&](int numref, double qtde, double valor) {
                    e->ExecutarAntesDeAlterarItem();
                    itens->append();
                    itens->fieldByName(QStringLiteral("NUMREF")).setValue(numref);
                    itens->fieldByName(QStringLiteral("QTDE")).setValue(qtde);
                    itens->fieldByName(QStringLiteral("VALOR")).setValue(valor);
                    e->ExecutarDepoisDeAlterarItem();
                };
                // Services become a single item of quantity 1 priced at the total of the ticked
                // notes. Goods copy each ticked document's items with their quantities and raise
                // the unit price by its percentage: 50 with an additional 10 becomes 55. The fixed
                // value counts only for services.
                if (servicos_)
                    item(servico, 1, TotalDosServicos(lista));
                else
                    for (const TTerceirizado &t : lista) {
                        if (!t.Marcado)
                            continue;
                        db::Dataset d;
                        d.setLockType(db::LockType::ReadOnly);
                        d.setConnection(&ModuloDados->Empresa);
                        d.setSql(QStringLiteral("select Numint, Numref, Qtde, Valor from docpagit where numint = :Interno"));
                        d.params()[0].setValue(t.Interno);
                        d.open();
                        // Fields are read by position in the select above: 1 is Numref, 2 Qtde, 3
                        // Valor.
                        for (d.first(); !d.eof(); d.next())
                            item(d.field(1).asInteger(), d.field(2).asFloat(), d.field(3).asFloat() * (1 + t.Adicional / 100));
                    }
            }
            // The modal result is not needed: the link is made inside the save, and closing
            // without saving leaves the documents at 'S', so they show up again in the search
            // below.
            ui::runModal(e.get());
        }
    } catch (const std::exception &ex) {
        MensagemErro(MensagemDaExcecao(ex));
    }
    grdDocfinO->setEnabled(true);
    // Documents now at 'J' or 'N' drop out of the list. If none is left, the search ends with its
    // "Nenhum documento" message.
    Pesquisar(ordem_);
}

namespace sf::faturas {

void AbrirFaturamentoTerceirizado(bool servicos, bool estorno)
{
    TAmpulheta ampulheta;
    // The constructor takes estorno before servicos, the reverse of this function's order; both
    // are bool, so a swap would compile unnoticed.
    auto *janela = new TMontarFaturamentoTerceirizado(ui::mainWindow(), estorno, servicos);
    // The constructor has already shown its message, so the window is dropped here without another
    // one.
    if (janela->NaoInicializado()) {
        delete janela;
        return;
    }
    // From here on the window owns itself: closing it, by btnFechar too, deletes it.
    janela->setAttribute(Qt::WA_DeleteOnClose);
    MostrarForm(janela);
}

} // namespace sf::faturas
