/*
 * Edits and stores the monthly indirect cost of a works, using two windows and two tables. The
 * first window lists classifications with an amount each; Detalhar opens the second, whose lines
 * of quantity times unit value replace rows of ItensCustoIndireto and whose total returns through
 * TotalGravado to the amount cell. OK in the first window replaces the rows of CustoIndiretoObra
 * and puts duration times total in the works row, without posting it. The grids hold numbers as
 * Brazilian-formatted text, and that text is what gets summed and saved.
 */
#include "works/indireto/EdicaoObraCustoIndireto.h"
#include "works/indireto/ListaNaCelula.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "database/procedures/Obras.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Modal.h"
#include "platform/ui/ModalResult.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <cmath>

// Empty until assigned, so the writers test it before calling. It runs before t.commit(), so an
// exception thrown from it leaves nothing committed.
std::function<void(const QString &classificacao)> GanchoDoCustoIndireto;

namespace obras_indireto {

// Binds by position: valores.at(0) goes to :P0, valores.at(1) to :P1 and so on, so a statement
// must number its parameters in the order of the list.
void executarNoCustoIndireto(db::Connection &c, const QString &sql, const QVariantList &valores)
{
    db::Dataset d(QStringLiteral("qryCustoIndireto"));
    d.setConnection(&c);
    d.setSql(sql);
    for (int i = 0; i < valores.size(); ++i)
        d.paramByName(QStringLiteral("P%1").arg(i)).setValue(valores.at(i));
    d.execSQL();
}

// Gives the first field of the first row, or an invalid QVariant when there is no row; callers
// count on that becoming 0 through toInt() and an empty text through toString().
QVariant valorNoCustoIndireto(db::Connection &c, const QString &sql, const QVariantList &valores)
{
    db::Dataset d(QStringLiteral("qryCustoIndireto"));
    d.setConnection(&c);
    d.setSql(sql);
    for (int i = 0; i < valores.size(); ++i)
        d.paramByName(QStringLiteral("P%1").arg(i)).setValue(valores.at(i));
    d.open();
    return d.eof() ? QVariant() : d.field(0).value();
}

// 1234.5 becomes "1.234,50". Cells written here are read by lerNumeroDoCustoIndireto, so both must
// keep the same locale.
QString numeroDoCustoIndireto(double v) { return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', 2); }

// A missing or blank cell counts as 0 and "1.234,56" gives 1234.56; text that is no number, such
// as "abc", raises EErro, so summing or saving a grid can throw.
double lerNumeroDoCustoIndireto(const QTableWidgetItem *c)
{
    const QString t = c ? c->text().trimmed() : QString();
    if (t.isEmpty())
        return 0;
    bool ok = false;
    const double v = QLocale(QLocale::Portuguese, QLocale::Brazil).toDouble(t, &ok);
    if (!ok)
        throw EErro(QString::fromUtf8("'%1' não é um número válido").arg(t));
    return v;
}

QTableWidgetItem *celulaFixaDoCustoIndireto(const QString &texto)
{
    auto *c = new QTableWidgetItem(texto);
    c->setFlags(c->flags() & ~Qt::ItemIsEditable);
    return c;
}

QPushButton *botaoDoCustoIndireto(QWidget *dono, const QString &texto, const char *nome)
{
    auto *b = new QPushButton(texto, dono);
    b->setObjectName(QString::fromUtf8(nome));
    return b;
}

}

using namespace obras_indireto;

// An empty list just clears the detail and returns 0. The sum is rounded once, at the end: 2 x
// 10.50 and 3 x 1.25 give 21.00 + 3.75 = 24.75. The classification's amount in CustoIndiretoObra
// is not touched here; GravarCustoIndireto writes it.
double GravarDetalheDoCustoIndireto(db::Connection &conexao, int obra, const QString &classificacao, const std::vector<TItemDoCustoIndireto> &itens)
{
    db::TransactionGuard t(conexao);
    executarNoCustoIndireto(conexao, QStringLiteral("delete from ItensCustoIndireto where Obra = :P0 and DespesaCls = :P1"), {obra, classificacao});
    double total = 0;
    for (const TItemDoCustoIndireto &i : itens) {
        // A blank description is stored as a null string, which the list of descriptions already
        // used filters out.
        executarNoCustoIndireto(conexao, QString::fromUtf8("insert into ItensCustoIndireto (Obra, DespesaCls, [Descrição], Qtde, Valor) values (:P0, :P1, :P2, :P3, :P4)"),
                 {obra, classificacao, i.descricao.trimmed().isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(i.descricao.trimmed()), i.qtde,
                  i.valor});
        total += i.qtde * i.valor;
        if (GanchoDoCustoIndireto)
            GanchoDoCustoIndireto(classificacao);
    }
    t.commit();
    return database::ArredondarObra(total, 2);
}

// Checks and writes in one pass, after the old rows are deleted. A refusal at the third row
// therefore comes after two inserts, and what keeps the old amounts is that the exception skips
// t.commit().
double GravarCustoIndireto(db::Connection &conexao, int obra, const std::vector<TCustoIndiretoDaClassificacao> &linhas)
{
    db::TransactionGuard t(conexao);
    // Gives Tipo its own value: no data changes, but the works' row is written within this
    // transaction before its cost rows are replaced.
    executarNoCustoIndireto(conexao, QString::fromUtf8("update Obra set Tipo = Tipo where [Número] = :P0"), {obra});
    executarNoCustoIndireto(conexao, QStringLiteral("delete from CustoIndiretoObra where Obra = :P0"), {obra});
    double total = 0;
    QStringList vistas;
    for (const TCustoIndiretoDaClassificacao &l : linhas) {
        const QString c = l.classificacao.trimmed();
        if (c.isEmpty())
            throw EErro(QString::fromUtf8("Você deve definir a classificação"));
        // Codes are compared trimmed and without regard to case, so "adm" after "ADM " is refused
        // as repeated.
        if (vistas.contains(c, Qt::CaseInsensitive))
            throw EErro(QString::fromUtf8("Classificação %1 repetida").arg(c));
        vistas << c;
        // Needed because the classification cell also accepts typed text that is not in its list.
        // The kind is the same text that the list is filtered by.
        if (valorNoCustoIndireto(conexao, QString::fromUtf8("select count(*) from DespesaCls where [Código] = :P0 and Tipo = 'Custo indireto'"), {c}).toInt() == 0)
            throw EErro(QString::fromUtf8("Classificação %1 não é de custo indireto").arg(c));
        executarNoCustoIndireto(conexao, QString::fromUtf8("insert into CustoIndiretoObra (Obra, [Classificação], Valor) values (:P0, :P1, :P2)"), {obra, c, l.valor});
        total += l.valor;
        if (GanchoDoCustoIndireto)
            GanchoDoCustoIndireto(c);
    }
    t.commit();
    return database::ArredondarObra(total, 2);
}

// Six months at 2000.00 a month give 12000.00; a null duration gives 0.
double CustoIndiretoDaObra(const QVariant &duracao, double total) { return database::ArredondarObra(duracao.toDouble() * total, 2); }

// The signals are connected before the stored amounts are loaded, so each loaded row gets its
// description from the cellChanged handler, just as a typed one does. The works row is held by
// reference and must outlive the window.
TEdicaoObraCustoIndireto::TEdicaoObraCustoIndireto(QWidget *dono, db::Dataset &obra) : QDialog(dono), obra_(obra)
{
    setObjectName(QStringLiteral("EdicaoObraCustoIndireto"));
    setWindowTitle(QString::fromUtf8("Distribuição dos custos indiretos"));
    auto *raiz = new QVBoxLayout(this);
    grdClassificacoes = new QTableWidget(0, 3, this);
    grdClassificacoes->setObjectName(QStringLiteral("grdClassificacoes"));
    grdClassificacoes->setHorizontalHeaderLabels({QString::fromUtf8("Classificação"), QString::fromUtf8("Descrição"), QStringLiteral("Valor")});
    grdClassificacoes->horizontalHeader()->setStretchLastSection(true);
    // the classifications of indirect cost, by code and description; a new one from its editor
    grdClassificacoes->setItemDelegateForColumn(0, new TListaNaCelula(grdClassificacoes, [] { return ClassificacoesDeDespesa(QStringLiteral("Custo indireto")); }));
    OferecerNovaClassificacao(grdClassificacoes);
    raiz->addWidget(grdClassificacoes, 1);
    lblTotal = new QLabel(this);
    lblTotal->setObjectName(QStringLiteral("lblTotal"));
    lblTotal->setAlignment(Qt::AlignRight);
    raiz->addWidget(lblTotal);
    auto *botoes = new QHBoxLayout;
    btnIncluir = botaoDoCustoIndireto(this, QStringLiteral("Incluir"), "btnIncluir");
    btnExcluir = botaoDoCustoIndireto(this, QStringLiteral("Excluir"), "btnExcluir");
    btnValor = botaoDoCustoIndireto(this, QStringLiteral("Valor..."), "btnValor");
    btnOk = botaoDoCustoIndireto(this, QStringLiteral("OK"), "btnOk");
    auto *cancelar = botaoDoCustoIndireto(this, QStringLiteral("Cancelar"), "btnCancelar");
    for (QPushButton *b : {btnIncluir, btnExcluir, btnValor})
        botoes->addWidget(b);
    botoes->addStretch();
    botoes->addWidget(btnOk);
    botoes->addWidget(cancelar);
    raiz->addLayout(botoes);
    connect(btnIncluir, &QPushButton::clicked, this, [this] { Incluir(); });
    connect(btnExcluir, &QPushButton::clicked, this, [this] {
        if (grdClassificacoes->currentRow() >= 0)
            grdClassificacoes->removeRow(grdClassificacoes->currentRow());
        atualizarRodape();
    });
    connect(btnValor, &QPushButton::clicked, this, Protegido(this, QStringLiteral("TEdicaoObraCustoIndireto::edtvalorCustoIndiretoDropDown"), [this] { Detalhar(); }));
    connect(btnOk, &QPushButton::clicked, this, Protegido(this, QStringLiteral("TEdicaoObraCustoIndireto::btnOkClick"), [this] { btnOkClick(); }));
    connect(cancelar, &QPushButton::clicked, this, [this] { done(int(ui::ModalResult::Cancel)); });
    // Looks up the description whenever a classification cell is set or edited. An unknown code
    // leaves the description blank here and is refused only on OK.
    connect(grdClassificacoes, &QTableWidget::cellChanged, this, [this](int linha, int coluna) {
        if (coluna != 0 || !ModuloDados)
            return;
        const QString d = valorNoCustoIndireto(ModuloDados->Empresa, QString::fromUtf8("select [Descrição] from DespesaCls where [Código] = :P0"),
                                {grdClassificacoes->item(linha, 0)->text().trimmed()})
                              .toString();
        // Stops the grid from emitting cellChanged for the description cell. The blocker mutes the
        // widget, not its model, so the view still repaints.
        QSignalBlocker b(grdClassificacoes);
        grdClassificacoes->setItem(linha, 1, celulaFixaDoCustoIndireto(d));
    });
    const QVariant numero = obra_.fieldByName(QString::fromUtf8("Número")).value();
    if (ModuloDados && !numero.isNull()) {
        db::Dataset q(QStringLiteral("qryCustoIndiretoObra"));
        q.setLockType(db::LockType::ReadOnly);
        q.setConnection(&ModuloDados->Empresa);
        q.setSql(QString::fromUtf8("select [Classificação] as C, Valor from CustoIndiretoObra where Obra = :Obra order by Identificador"));
        q.paramByName(QStringLiteral("Obra")).setValue(numero);
        q.open();
        for (; !q.eof(); q.next()) {
            Incluir(q.fieldByName(QStringLiteral("C")).value().toString());
            grdClassificacoes->item(grdClassificacoes->rowCount() - 1, 2)->setText(numeroDoCustoIndireto(q.fieldByName(QStringLiteral("Valor")).value().toDouble()));
        }
    }
    atualizarRodape();
}

// Column 0 is set last on purpose: it fires cellChanged, whose handler writes the description into
// column 1. Were column 1 set afterwards, its blank cell would replace the description found.
void TEdicaoObraCustoIndireto::Incluir(const QString &classificacao)
{
    const int r = grdClassificacoes->rowCount();
    grdClassificacoes->insertRow(r);
    grdClassificacoes->setItem(r, 2, celulaFixaDoCustoIndireto(numeroDoCustoIndireto(0)));
    grdClassificacoes->setItem(r, 1, celulaFixaDoCustoIndireto(QString()));
    grdClassificacoes->setItem(r, 0, new QTableWidgetItem(classificacao));
    grdClassificacoes->setCurrentCell(r, 0);
    atualizarRodape();
}

double TEdicaoObraCustoIndireto::Total() const
{
    double t = 0;
    for (int r = 0; r < grdClassificacoes->rowCount(); ++r)
        t += lerNumeroDoCustoIndireto(grdClassificacoes->item(r, 2));
    return t;
}

void TEdicaoObraCustoIndireto::atualizarRodape() { lblTotal->setText(numeroDoCustoIndireto(Total())); }

// Needs a current row with a classification, since the detail lines are stored under its code.
// They are already committed when the detail window returns OK, while the new amount stays in the
// grid until this window's own OK.
void TEdicaoObraCustoIndireto::Detalhar()
{
    const int r = grdClassificacoes->currentRow();
    const QString c = r >= 0 && grdClassificacoes->item(r, 0) ? grdClassificacoes->item(r, 0)->text().trimmed() : QString();
    if (c.isEmpty())
        throw EErro(QString::fromUtf8("Você deve definir a classificação"));
    TEdicaoObraCustoIndiretoDetalhamento detalhe(this, obra_.fieldByName(QString::fromUtf8("Número")).value().toInt(), c);
    const bool ok = MostrarDetalhe ? MostrarDetalhe(detalhe) : ui::runModal(&detalhe) == int(ui::ModalResult::Ok);
    if (ok) {
        // TotalGravado is set by the detail's btnOkClick, so a MostrarDetalhe that returns true
        // without calling it would put 0,00 here.
        grdClassificacoes->item(r, 2)->setText(numeroDoCustoIndireto(detalhe.TotalGravado));
        atualizarRodape();
    }
}

// The whole grid is parsed before anything is written, so a bad number stops the save early. The
// works row changes only after GravarCustoIndireto returns; if that throws, the row stays as it
// was and done() is not reached.
void TEdicaoObraCustoIndireto::btnOkClick()
{
    TAmpulheta ampulheta;
    std::vector<TCustoIndiretoDaClassificacao> linhas;
    for (int r = 0; r < grdClassificacoes->rowCount(); ++r)
        linhas.push_back({grdClassificacoes->item(r, 0) ? grdClassificacoes->item(r, 0)->text() : QString(), lerNumeroDoCustoIndireto(grdClassificacoes->item(r, 2))});
    const double total = GravarCustoIndireto(ModuloDados->Empresa, obra_.fieldByName(QString::fromUtf8("Número")).value().toInt(), linhas);
    // A row that is only being browsed must enter edit state before a field is set; one already in
    // edit or insert is left in its state.
    if (obra_.state() == db::DatasetState::Browse)
        obra_.edit();
    obra_.fieldByName(QStringLiteral("Custo Indireto")).setValue(CustoIndiretoDaObra(obra_.fieldByName(QString::fromUtf8("Duração")).value(), total));
    done(int(ui::ModalResult::Ok));
}

// Loads the stored lines through Incluir, the same path the button uses. Without ModuloDados the
// window opens with no lines and a blank classification label.
TEdicaoObraCustoIndiretoDetalhamento::TEdicaoObraCustoIndiretoDetalhamento(QWidget *dono, int obra, const QString &classificacao)
    : QDialog(dono), obra_(obra), classificacao_(classificacao)
{
    setObjectName(QStringLiteral("EdicaoObraCustoIndiretoDetalhamento"));
    setWindowTitle(QString::fromUtf8("Distribuição dos custos indiretos: Detalhamento"));
    auto *raiz = new QVBoxLayout(this);
    lblClassificacao = new QLabel(this);
    lblClassificacao->setObjectName(QStringLiteral("lblClassificacao"));
    raiz->addWidget(lblClassificacao);
    raiz->addWidget(new QLabel(QString::fromUtf8("Classificação da despesa"), this));
    grdItens = new QTableWidget(0, 4, this);
    grdItens->setObjectName(QStringLiteral("grdItens"));
    grdItens->setHorizontalHeaderLabels({QString::fromUtf8("Descrição "), QStringLiteral("Quantidade"), QString::fromUtf8("Valor unitário"), QStringLiteral("Valor total")});
    grdItens->horizontalHeader()->setStretchLastSection(true);
    // the descriptions already used in any works' indirect costs, or a new one typed
    grdItens->setItemDelegateForColumn(0, new TListaNaCelula(grdItens, [] {
        // Runs each time a description cell opens its editor, so lines saved meanwhile are
        // offered. Key and text are the same string, so picking an entry puts the description
        // itself in the cell.
        std::vector<std::pair<QString, QString>> linhas;
        if (!ModuloDados)
            return linhas;
        db::Dataset q(QStringLiteral("qryDescricoes"));
        q.setConnection(&ModuloDados->Empresa);
        q.setLockType(db::LockType::ReadOnly);
        q.setSql(QString::fromUtf8("select distinct [Descrição] from ItensCustoIndireto where [Descrição] is not null order by 1"));
        q.open();
        for (; !q.eof(); q.next())
            linhas.emplace_back(q.field(0).asString(), q.field(0).asString());
        return linhas;
    }));
    raiz->addWidget(grdItens, 1);
    lblTotal = new QLabel(this);
    lblTotal->setObjectName(QStringLiteral("lblTotal"));
    lblTotal->setAlignment(Qt::AlignRight);
    raiz->addWidget(lblTotal);
    auto *botoes = new QHBoxLayout;
    btnIncluir = botaoDoCustoIndireto(this, QStringLiteral("Incluir"), "btnIncluir");
    btnExcluir = botaoDoCustoIndireto(this, QStringLiteral("Excluir"), "btnExcluir");
    btnOk = botaoDoCustoIndireto(this, QStringLiteral("OK"), "btnOk");
    auto *cancelar = botaoDoCustoIndireto(this, QStringLiteral("Cancelar"), "btnCancelar");
    botoes->addWidget(btnIncluir);
    botoes->addWidget(btnExcluir);
    botoes->addStretch();
    botoes->addWidget(btnOk);
    botoes->addWidget(cancelar);
    raiz->addLayout(botoes);
    connect(btnIncluir, &QPushButton::clicked, this, [this] { Incluir(QString(), 0, 0); });
    connect(btnExcluir, &QPushButton::clicked, this, [this] {
        if (grdItens->currentRow() >= 0)
            grdItens->removeRow(grdItens->currentRow());
        atualizarRodape();
    });
    connect(btnOk, &QPushButton::clicked, this, Protegido(this, QStringLiteral("TEdicaoObraCustoIndiretoDetalhamento::btnOkClick"), [this] { btnOkClick(); }));
    connect(cancelar, &QPushButton::clicked, this, [this] { done(int(ui::ModalResult::Cancel)); });
    // Only quantity and unit value affect the totals. The update throws on text that is no number,
    // hence the protected call.
    connect(grdItens, &QTableWidget::cellChanged, this, [this](int, int coluna) {
        if (coluna == 1 || coluna == 2)
            ExecutarProtegido(this, QStringLiteral("TEdicaoObraCustoIndiretoDetalhamento::grdItensColExit"), [this] { atualizarRodape(); });
    });
    if (ModuloDados) {
        const QString d = valorNoCustoIndireto(ModuloDados->Empresa, QString::fromUtf8("select [Descrição] from DespesaCls where [Código] = :P0"), {classificacao}).toString();
        lblClassificacao->setText(classificacao + QStringLiteral(" - ") + d);
        db::Dataset q(QStringLiteral("qryItensCustoIndireto"));
        q.setLockType(db::LockType::ReadOnly);
        q.setConnection(&ModuloDados->Empresa);
        q.setSql(QString::fromUtf8("select [Descrição] as D, Qtde, Valor from ItensCustoIndireto where Obra = :Obra and DespesaCls = :Cls order by Identificador"));
        q.paramByName(QStringLiteral("Obra")).setValue(obra);
        q.paramByName(QStringLiteral("Cls")).setValue(classificacao);
        q.open();
        for (; !q.eof(); q.next())
            Incluir(q.fieldByName(QStringLiteral("D")).value().toString(), q.fieldByName(QStringLiteral("Qtde")).value().toDouble(),
                    q.fieldByName(QStringLiteral("Valor")).value().toDouble());
    }
    atualizarRodape();
}

// Inside this method the parameter valorNoCustoIndireto hides the query function of the same name.
void TEdicaoObraCustoIndiretoDetalhamento::Incluir(const QString &descricao, double qtde, double valorNoCustoIndireto)
{
    // Setting column 1 would fire cellChanged before columns 2 and 3 of the row exist, and
    // atualizarRodape dereferences column 3. Signals stay off until all four cells are there.
    QSignalBlocker b(grdItens);
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    const int r = grdItens->rowCount();
    grdItens->insertRow(r);
    grdItens->setItem(r, 0, new QTableWidgetItem(descricao));
    // Up to 15 significant digits and no trailing zeros: 2.5 shows as "2,5" and 3 as "3". OK reads
    // these texts back, so the formats here decide the precision saved.
    grdItens->setItem(r, 1, new QTableWidgetItem(br.toString(qtde, 'g', 15)));
    grdItens->setItem(r, 2, new QTableWidgetItem(br.toString(valorNoCustoIndireto, 'f', 2)));
    grdItens->setItem(r, 3, celulaFixaDoCustoIndireto(QString()));
    grdItens->setCurrentCell(r, 0);
    b.unblock();
    atualizarRodape();
}

// Sums unrounded products: two lines of 1,1 x 0,33 show 0,36 each but add up to 0.726, so the
// footer shows 0,73.
double TEdicaoObraCustoIndiretoDetalhamento::Total() const
{
    double t = 0;
    for (int r = 0; r < grdItens->rowCount(); ++r)
        t += lerNumeroDoCustoIndireto(grdItens->item(r, 1)) * lerNumeroDoCustoIndireto(grdItens->item(r, 2));
    return t;
}

// Expects four cells in each row. A text that is no number throws midway, and lblTotal then keeps
// its former value.
void TEdicaoObraCustoIndiretoDetalhamento::atualizarRodape()
{
    QSignalBlocker b(grdItens);
    for (int r = 0; r < grdItens->rowCount(); ++r)
        grdItens->item(r, 3)->setText(numeroDoCustoIndireto(lerNumeroDoCustoIndireto(grdItens->item(r, 1)) * lerNumeroDoCustoIndireto(grdItens->item(r, 2))));
    lblTotal->setText(numeroDoCustoIndireto(Total()));
}

// TotalGravado must be set before done(), because Detalhar reads it as soon as the window returns
// OK.
void TEdicaoObraCustoIndiretoDetalhamento::btnOkClick()
{
    TAmpulheta ampulheta;
    std::vector<TItemDoCustoIndireto> itens;
    for (int r = 0; r < grdItens->rowCount(); ++r)
        itens.push_back({grdItens->item(r, 0)->text(), lerNumeroDoCustoIndireto(grdItens->item(r, 1)), lerNumeroDoCustoIndireto(grdItens->item(r, 2))});
    TotalGravado = GravarDetalheDoCustoIndireto(ModuloDados->Empresa, obra_, classificacao_, itens);
    done(int(ui::ModalResult::Ok));
}

bool AbrirEdicaoObraCustoIndireto(QWidget *dono, db::Dataset &obra)
{
    TEdicaoObraCustoIndireto janela(dono, obra);
    return ui::runModal(&janela) == int(ui::ModalResult::Ok);
}
