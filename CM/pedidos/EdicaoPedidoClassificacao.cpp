// The order editor's bound classification: cost centres that belong to categories, the page that
// shows them, and the choice between it and the separate page.
#include "CM/pedidos/EdicaoPedido.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "Sf/parcelas/EdicaoDocFinanceiroCls.h"
#include "Sf/parcelas/RateioDeClassificacao.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/ui/DatasetGrid.h"

#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <cmath>

namespace {

// Gives the field's text trimmed, and an empty string when the dataset has no such field, so a
// missing column and a blank account look the same to callers. DecidirLayout relies on this:
// either one counts as a cost-centre line without a category.
QString ContaDaLinha(const db::Dataset &d, const char *campo)
{
    const db::Field *f = d.findField(QString::fromLatin1(campo));
    return f ? f->asString().trimmed() : QString();
}

// Enter on a grid of the bound layout goes to "&>>".
class EnterAvanca : public QObject {
public:
    // The editor passed as owner frees the filter. The button is only pointed at, and one instance
    // serves both grids.
    EnterAvanca(QObject *dono, QPushButton *alvo) : QObject(dono), alvo_(alvo) {}
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        if (evento->type() == QEvent::KeyPress) {
            const int tecla = static_cast<QKeyEvent *>(evento)->key();
            // Return and the keypad's Enter are separate key codes in Qt, so both are tested.
            // Returning true consumes the key, and the grid never sees it.
            if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
                alvo_->setFocus();
                return true;
            }
        }
        return QObject::eventFilter(objeto, evento);
    }

private:
    QPushButton *alvo_;
};

// Linked writes switch the editor's reactions off meanwhile.
struct SemReacoesDoPedido {
    // Remembers the flag's earlier value instead of assuming false, so a guard opened inside
    // another leaves the flag true when it ends. The destructor also restores it when an exception
    // leaves the block. It holds a reference, so the flag must outlive the guard.
    explicit SemReacoesDoPedido(bool &f) : flag(f), antes(f) { flag = true; }
    ~SemReacoesDoPedido() { flag = antes; }
    bool &flag;
    bool antes;
};

}

// Needs pgcPaginas and tbsClassificacao in place, since the new page is inserted right after that
// one. tipo_ and UsarPrevisoes choose the columns here, once, so both must be settled before the
// call. The order of the calls is also the order of the widgets down the page.
void TEdicaoPedido::CriarLayoutVinculado()
{
    tbsCategoria = new QWidget;
    tbsCategoria->setObjectName(QStringLiteral("tbsCategoria"));
    pgcPaginas->insertTab(pgcPaginas->indexOf(tbsClassificacao) + 1, tbsCategoria, QString::fromUtf8("Classificação"));
    auto *v = new QVBoxLayout(tbsCategoria);
    grdCategoria = new ui::DatasetGrid(tbsCategoria);
    grdCategoria->setObjectName(QStringLiteral("grdCategoria"));
    grdCategoria->setDataSource(&dtsPedidoEV);
    grdCategoria->setUseDatasetFields(false);
    // Each entry is field, width and title parted by tabs. DESCEV is not stored with the category:
    // it is a description looked up from the code.
    grdCategoria->setSelected({QStringLiteral("CONTAEV\t20\tCategoria"), QString::fromUtf8("DESCEV\t35\tDescrição"),
                               QStringLiteral("VALOR\t12\tValor")});
    grdCategoria->setEditTriggers(QAbstractItemView::NoEditTriggers);
    v->addWidget(new QLabel(QStringLiteral("Categorias"), tbsCategoria));
    v->addWidget(grdCategoria, 1);
    auto *botoes = new QHBoxLayout;
    // Creates a button, stores it in the member passed by reference and runs the given method
    // under Protegido with the routine's name. The click handler copies acao, because this
    // lambda's arguments are gone by the time anyone clicks.
    const auto botao = [this, botoes](QPushButton *&alvo, const char *nome, const QString &texto, const char *rotina, void (TEdicaoPedido::*acao)()) {
        alvo = new QPushButton(texto, tbsCategoria);
        alvo->setObjectName(QString::fromLatin1(nome));
        botoes->addWidget(alvo);
        connect(alvo, &QPushButton::clicked, this, Protegido(this, QString::fromLatin1(rotina), [this, acao] { (this->*acao)(); }));
    };
    botao(btnAlterarCategoria, "btnAlterarCategoria", QStringLiteral("Al&terar..."), "TEdicaoPedido::btnAlterarCategoriaClick",
          &TEdicaoPedido::btnAlterarCategoriaClick);
    botao(btnNovaCategoria, "btnNovaCategoria", QStringLiteral("No&va..."), "TEdicaoPedido::btnNovaCategoriaClick",
          &TEdicaoPedido::btnNovaCategoriaClick);
    botao(btnExcluirCategoria, "btnExcluirCategoria", QStringLiteral("Excluir"), "TEdicaoPedido::btnExcluirCategoriaClick",
          &TEdicaoPedido::btnExcluirCategoriaClick);
    botoes->addStretch(1);
    v->addLayout(botoes);
    // "Distribuir conforme os produtos" on both pages
    const auto distribuir = [this](QWidget *pagina, const char *nome) {
        auto *b = new QPushButton(QStringLiteral("Distribuir conforme os produtos"), pagina);
        b->setObjectName(QString::fromLatin1(nome));
        b->setFlat(true);
        connect(b, &QPushButton::clicked, this, Protegido(this, QStringLiteral("TEdicaoPedido::lblDistribuirClick"), [this] { lblDistribuirClick(); }));
        // The button goes at the end of whatever the page's layout holds at the moment. On
        // tbsCategoria that is below the category buttons and above the cost centres, which are
        // added later.
        if (auto *l = qobject_cast<QBoxLayout *>(pagina->layout()))
            l->addWidget(b);
        return b;
    };
    lblDistribuir = distribuir(tbsClassificacao, "lblDistribuir");
    lblDistribuirVinculado = distribuir(tbsCategoria, "lblDistribuirVinculado");
    // The grid has its edit triggers off, so a double click opens the dialog instead of a cell
    // editor.
    connect(grdCategoria, &QAbstractItemView::doubleClicked, this,
            Protegido(this, QStringLiteral("TEdicaoPedido::grdCategoriaDblClick"), [this] { btnAlterarCategoriaClick(); }));

    // A local dataset with no SQL behind it: its fields, the looked-up descriptions included, must
    // all be added before open(). ReconstruirCentrosDaCategoria fills it, so anything written here
    // directly is lost at the next rebuild.
    qryCC.setLocal(true);
    qryCC.setLockType(db::LockType::BatchOptimistic);
    qryCC.addField(QStringLiteral("CONTACC"), db::FieldType::String, 20);
    qryCC.addField(QStringLiteral("Obra"), db::FieldType::Integer);
    qryCC.addField(QStringLiteral("VALOR"), db::FieldType::Float).setDisplayFormat(QStringLiteral("#,##0.00"));
    qryCC.addField(QStringLiteral("NUMPREV"), db::FieldType::Integer);
    DescricoesDaClassificacao(nullptr, qryCC);
    qryCC.open();
    grdCentrosDaCategoria = new ui::DatasetGrid(tbsCategoria);
    grdCentrosDaCategoria->setObjectName(QStringLiteral("grdCentrosDaCategoria"));
    grdCentrosDaCategoria->setDataSource(&dtsCC);
    QStringList centros{QStringLiteral("CONTACC\t20\tCentro de Custo"), QString::fromUtf8("DESCCC\t30\tDescrição"),
                        QStringLiteral("Obra\t5\tObra"), QStringLiteral("NOMEOBRA\t25\tNome"), QStringLiteral("VALOR\t12\tValor")};
    // Service orders do not show the work. Only the grid's columns go; the Obra field stays in
    // qryCC, because the rebuild copies it for both kinds of order. The tab in the prefix makes
    // the match cover the whole field name.
    if (tipo_.Servico)
        centros.removeIf([](const QString &c) { return c.startsWith(QLatin1String("Obra\t")) || c.startsWith(QLatin1String("NOMEOBRA\t")); });
    if (UsarPrevisoes)
        centros << QString::fromUtf8("NUMPREV\t8\tPrevisão");
    grdCentrosDaCategoria->setUseDatasetFields(false);
    grdCentrosDaCategoria->setSelected(centros);
    grdCentrosDaCategoria->setEditTriggers(QAbstractItemView::NoEditTriggers);
    v->addWidget(new QLabel(QStringLiteral("Centros de custo"), tbsCategoria));
    v->addWidget(grdCentrosDaCategoria, 1);
    auto *avancar = new QHBoxLayout;
    avancar->addStretch(1);
    btnAvancar = new QPushButton(QStringLiteral("&>>"), tbsCategoria);
    btnAvancar->setObjectName(QStringLiteral("btnAvancar"));
    avancar->addWidget(btnAvancar);
    v->addLayout(avancar);
    connect(btnAvancar, &QPushButton::clicked, this, [this] { btnAvancarClick(); });
    auto *enter = new EnterAvanca(this, btnAvancar);
    grdCategoria->installEventFilter(enter);
    grdCentrosDaCategoria->installEventFilter(enter);
    // Starts hidden; MostrarLayout shows it if the bound layout turns out to be in force.
    pgcPaginas->setTabVisible(pgcPaginas->indexOf(tbsCategoria), false);

    // the current category's cost centres follow the cursor while the page is in view
    qryPedidoEV.afterScroll.chain([this](db::Dataset &d) {
        // Scrolls made by code are skipped, whether under the escrevendo_ guard or with controls
        // disabled, since a scan over the categories would otherwise rebuild the cost centres at
        // each row. With another page in view nothing is rebuilt either; the currentChanged
        // handler below catches up on entry.
        if (layoutVinculado_ && !escrevendo_ && !d.controlsDisabled() && pgcPaginas->currentWidget() == tbsCategoria)
            ReconstruirCentrosDaCategoria();
    });
    qryPedidoEV.afterPost.chain([this](db::Dataset &) {
        // Only a category posted outside the guarded writes gets its cost centres here. The
        // dialog, the default classification and the distribution write theirs themselves and hold
        // escrevendo_ meanwhile.
        if (layoutVinculado_ && ligado_ && !escrevendo_)
            RatearCategoriaPostada();
    });
    connect(pgcPaginas, &QTabWidget::currentChanged, this, [this] {
        if (layoutVinculado_ && pgcPaginas->currentWidget() == tbsCategoria)
            ExecutarProtegido(this, QStringLiteral("TEdicaoPedido::tbsCategoriaShow"), [this] { ReconstruirCentrosDaCategoria(); });
    });
}

// The loop stops at the first line without a category: with lines naming A, A and nothing, todas
// ends false and the separate page is used. With no lines at all there is nothing to judge by, and
// UsarCCVincCat decides. The cursor goes back to its row, or to the first if the bookmark no
// longer holds.
void TEdicaoPedido::DecidirLayout()
{
    bool todas = !qryPedidoCC.isEmpty();
    const db::Bookmark marca = qryPedidoCC.isEmpty() ? db::Bookmark() : qryPedidoCC.bookmark();
    qryPedidoCC.disableControls();
    for (qryPedidoCC.first(); todas && !qryPedidoCC.eof(); qryPedidoCC.next())
        todas = !ContaDaLinha(qryPedidoCC, "CONTAEV").isEmpty();
    if (marca && qryPedidoCC.bookmarkValid(marca))
        qryPedidoCC.gotoBookmark(marca);
    else
        qryPedidoCC.first();
    qryPedidoCC.enableControls();
    layoutVinculado_ = qryPedidoCC.isEmpty() ? UsarCCVincCat : todas;
    MostrarLayout();
}

// Does nothing until both the tab widget and the bound page exist, so DecidirLayout may run before
// the page is built.
void TEdicaoPedido::MostrarLayout()
{
    if (!pgcPaginas || !tbsCategoria)
        return;
    QWidget *atual = pgcPaginas->currentWidget();
    const bool naClassificacao = atual == tbsClassificacao || atual == tbsCategoria;
    QWidget *emVigor = layoutVinculado_ ? tbsCategoria : tbsClassificacao;
    // The page in force is shown and made current before the other is hidden. Hiding the current
    // tab first would make Qt jump to some other page, and the user would lose the classification
    // page. A user on an unrelated page stays there.
    pgcPaginas->setTabVisible(pgcPaginas->indexOf(emVigor), true);
    if (naClassificacao)
        pgcPaginas->setCurrentWidget(emVigor);
    pgcPaginas->setTabVisible(pgcPaginas->indexOf(layoutVinculado_ ? tbsClassificacao : tbsCategoria), false);
    // "Baixar previsões" goes with the page in force, shown or hidden as it was
    if (cbxBaixarPrevisoes && cbxBaixarPrevisoes->parentWidget() != emVigor) {
        // Read before setParent, which hides a widget in Qt. isHidden() tells whether the box
        // itself was hidden, whereas isVisible() would also be false just because its page is not
        // the current one.
        const bool visivel = !cbxBaixarPrevisoes->isHidden();
        cbxBaixarPrevisoes->setParent(emVigor);
        if (auto *l = qobject_cast<QBoxLayout *>(emVigor->layout()))
            l->addWidget(cbxBaixarPrevisoes);
        cbxBaixarPrevisoes->setVisible(visivel);
    }
    if (layoutVinculado_)
        ReconstruirCentrosDaCategoria();
}

// Empties qryCC and copies into it the cost-centre lines that name the current category, ignoring
// case. With lines C1/A 350, C2/B 400 and C3/A 250 and the cursor on A, it shows C1 350 and C3
// 250. With no category, or one with a blank code, it is left empty. It does not look at
// escrevendo_, so callers may use it directly after guarded writes.
void TEdicaoPedido::ReconstruirCentrosDaCategoria()
{
    if (!qryCC.isActive())
        return;
    qryCC.disableControls();
    if (qryCC.state() != db::DatasetState::Browse)
        qryCC.cancel();
    // Goes to the first row before each removal, so the loop does not depend on where remove()
    // leaves the cursor.
    while (!qryCC.isEmpty()) {
        qryCC.first();
        qryCC.remove();
    }
    const QString conta = qryPedidoEV.isActive() && !qryPedidoEV.isEmpty() ? ContaDaLinha(qryPedidoEV, "CONTAEV") : QString();
    if (!conta.isEmpty() && qryPedidoCC.isActive() && !qryPedidoCC.isEmpty()) {
        // A cost-centre line still being edited is posted before the scan moves off it, so the
        // copy shows its new values. The bookmark is taken after that, on the stored row.
        if (qryPedidoCC.state() != db::DatasetState::Browse)
            qryPedidoCC.post();
        const db::Bookmark marca = qryPedidoCC.bookmark();
        qryPedidoCC.disableControls();
        for (qryPedidoCC.first(); !qryPedidoCC.eof(); qryPedidoCC.next()) {
            if (ContaDaLinha(qryPedidoCC, "CONTAEV").compare(conta, Qt::CaseInsensitive) != 0)
                continue;
            qryCC.append();
            for (const char *campo : {"CONTACC", "VALOR", "Obra"})
                qryCC.fieldByName(QString::fromLatin1(campo)).setValue(qryPedidoCC.fieldByName(QString::fromLatin1(campo)).value());
            // Read only when forecasts are in use. A line without a forecast keeps NUMPREV null in
            // the copy too.
            if (UsarPrevisoes && !qryPedidoCC.fieldByName(QStringLiteral("NUMPREV")).isNull())
                qryCC.fieldByName(QStringLiteral("NUMPREV")).setValue(qryPedidoCC.fieldByName(QStringLiteral("NUMPREV")).value());
            qryCC.post();
        }
        if (qryPedidoCC.bookmarkValid(marca))
            qryPedidoCC.gotoBookmark(marca);
        qryPedidoCC.enableControls();
    }
    qryCC.first();
    qryCC.enableControls();
}

// Acts only when both datasets are open and empty, so it never adds to a classification already
// begun. It needs the place's cost centre and the supplier's category together: if either is
// missing, neither line is written. Both lines take the whole value to pay.
void TEdicaoPedido::ClassificacaoPadraoVinculada(const QVariant &fornecedor)
{
    if (!qryPedidoEV.isActive() || !qryPedidoCC.isActive() || !qryPedidoEV.isEmpty() || !qryPedidoCC.isEmpty())
        return;
    // Returns the first column of the first row, trimmed, or an empty string when no row is found.
    // The SQL must name its parameter :Codigo. The connection is passed in because places are read
    // from the company's database and suppliers from the general one.
    const auto primeiro = [](db::Connection *conexao, const QString &sql, const QVariant &codigo) {
        db::Dataset q;
        q.setConnection(conexao);
        q.setLockType(db::LockType::ReadOnly);
        q.setSql(sql);
        q.paramByName(QStringLiteral("Codigo")).setValue(codigo);
        q.open();
        return q.isEmpty() ? QString() : q.field(0).asString().trimmed();
    };
    const QVariant local = TabelaEdicao.fieldByName(QStringLiteral("LOCAL")).value();
    if (local.isNull())
        return;
    const QString centro = primeiro(&ModuloDados->Empresa, QStringLiteral("select CONTACC from LOCAL where LOCAL = :Codigo"), local);
    const QString categoria = primeiro(&ModuloDados->Geral, QStringLiteral("select CONTAEV from CADASTRO where NUMCAD = :Codigo"), fornecedor);
    if (centro.isEmpty() || categoria.isEmpty())
        return;
    const double pagar = Valor("PAGAR");
    {
        // Without the guard, posting the category could trigger RatearCategoriaPostada, which
        // would spread it over its table before the place's cost centre is written.
        SemReacoesDoPedido s(escrevendo_);
        qryPedidoEV.append();
        qryPedidoEV.fieldByName(QStringLiteral("CONTAEV")).setValue(categoria);
        qryPedidoEV.fieldByName(QStringLiteral("VALOR")).setValue(pagar);
        qryPedidoEV.post();
        qryPedidoCC.append();
        qryPedidoCC.fieldByName(QStringLiteral("CONTACC")).setValue(centro);
        qryPedidoCC.fieldByName(QStringLiteral("CONTAEV")).setValue(categoria);
        qryPedidoCC.fieldByName(QStringLiteral("VALOR")).setValue(pagar);
        qryPedidoCC.post();
    }
    // The scroll handler ignored the guarded writes, so the page is brought up to date by hand.
    ReconstruirCentrosDaCategoria();
}

// Spreads the category just posted over its cost-centre table, but only if no line names it yet.
// One matching line is enough to return, leaving the existing lines and their values as they are.
// A category with a blank code or a value of zero or less gets none.
void TEdicaoPedido::RatearCategoriaPostada()
{
    const QString conta = ContaDaLinha(qryPedidoEV, "CONTAEV");
    const double valor = Valor(qryPedidoEV, "VALOR");
    if (conta.isEmpty() || valor <= 0 || !qryPedidoCC.isActive())
        return;
    const db::Bookmark categoria = qryPedidoEV.bookmark();
    for (qryPedidoCC.first(); !qryPedidoCC.eof(); qryPedidoCC.next())
        if (ContaDaLinha(qryPedidoCC, "CONTAEV").compare(conta, Qt::CaseInsensitive) == 0)
            return;
    {
        SemReacoesDoPedido s(escrevendo_);
        sf::RatearCentrosDeCusto(conta, valor, qryPedidoCC, QString());
    }
    if (qryPedidoEV.bookmarkValid(categoria))
        qryPedidoEV.gotoBookmark(categoria);
    ReconstruirCentrosDaCategoria();
}

// Run after the dialog has written. It adds up the categories and, when they match the value to
// pay within cm::Tolerancia, moves the focus on to "&>>": with 1000 to pay, 600 and 400 complete
// it. Otherwise the focus stays, since there is still something to classify.
void TEdicaoPedido::AposClassificar()
{
    ReconstruirCentrosDaCategoria();
    double soma = 0;
    const db::Bookmark marca = qryPedidoEV.isEmpty() ? db::Bookmark() : qryPedidoEV.bookmark();
    qryPedidoEV.disableControls();
    for (qryPedidoEV.first(); !qryPedidoEV.eof(); qryPedidoEV.next())
        soma += Valor(qryPedidoEV, "VALOR");
    if (marca && qryPedidoEV.bookmarkValid(marca))
        qryPedidoEV.gotoBookmark(marca);
    qryPedidoEV.enableControls();
    if (std::abs(soma - Valor("PAGAR")) <= cm::Tolerancia && btnAvancar)
        btnAvancar->setFocus();
}

// With no category to change, it becomes the button for a new one.
void TEdicaoPedido::btnAlterarCategoriaClick()
{
    if (qryPedidoEV.isEmpty()) {
        btnNovaCategoriaClick();
        return;
    }
    TAmpulheta ampulheta;
    bool gravou = false;
    {
        // the dialog writes the category and its cost centres itself
        SemReacoesDoPedido s(escrevendo_);
        Classificacao->AlterarClassificacao(qryPedidoEV, qryPedidoCC, Valor("PAGAR"));
        gravou = Classificacao->Executar();
    }
    // Reached with the guard already closed, so the editor's reactions are on again. When
    // Executar() returns false, neither the cost-centre view nor the focus is touched.
    if (gravou)
        AposClassificar();
}

void TEdicaoPedido::btnNovaCategoriaClick()
{
    TAmpulheta ampulheta;
    bool gravou = false;
    {
        SemReacoesDoPedido s(escrevendo_);
        Classificacao->NovaClassificacao(qryPedidoEV, qryPedidoCC, Valor("PAGAR"));
        gravou = Classificacao->Executar();
    }
    if (gravou)
        AposClassificar();
}

// Unlike the other two buttons it does not go through AposClassificar: the total is not compared
// and the focus does not move. The rebuild shows the cost centres of whichever category is current
// after the deletion.
void TEdicaoPedido::btnExcluirCategoriaClick()
{
    if (!qryPedidoEV.isActive() || qryPedidoEV.isEmpty())
        return;
    {
        SemReacoesDoPedido s(escrevendo_);
        Classificacao->Excluir(qryPedidoEV, qryPedidoCC);
    }
    ReconstruirCentrosDaCategoria();
}

// The maintenance page may be absent, or present with its tab hidden. indexOf() gives -1 for the
// first case and is tested before isTabVisible(). In both cases the focus goes to btnAplicar,
// which is not clicked.
void TEdicaoPedido::btnAvancarClick()
{
    if (tbsManutencao && pgcPaginas->indexOf(tbsManutencao) >= 0 && pgcPaginas->isTabVisible(pgcPaginas->indexOf(tbsManutencao))) {
        pgcPaginas->setCurrentWidget(tbsManutencao);
        return;
    }
    if (btnAplicar)
        btnAplicar->setFocus();
}

// Discards the current categories and builds them again from the items. With items A 600, B 300
// and A 100 the categories become A 700 and B 300, which ReescalarClassificacao then brings to
// PAGAR, for instance 950 after a discount. A value to pay below cm::Tolerancia is refused before
// anything is touched.
void TEdicaoPedido::lblDistribuirClick()
{
    const double pagar = Valor("PAGAR");
    if (pagar < cm::Tolerancia)
        throw EErro(QString::fromUtf8("Valor não foi definido"));
    TAmpulheta ampulheta;
    // The code for items whose product and group have no category. A mask such as 9.99.999 becomes
    // 999999, and "X" stands in when there is none, so no category line is left with a blank code.
    QString mascara;
    if (ModuloDados && ModuloDados->ParametrosEmpresa.isActive())
        if (const db::Field *f = ModuloDados->ParametrosEmpresa.findField(QStringLiteral("MASCEVENTO")))
            mascara = f->asString().trimmed().remove(u'.');
    if (mascara.isEmpty())
        mascara = QStringLiteral("X");
    for (db::Dataset *d : {&qryPedidoCC, &qryPedidoEV, &qryPedidoIT}) {
        // Rows under edit are posted first, so that a pending item enters the totals. Controls
        // stay disabled during the loops below, and each disableControls() must be matched by one
        // enableControls(), which is why reabilitar runs on both ways out.
        if (d->state() != db::DatasetState::Browse)
            d->post();
        d->disableControls();
    }
    const auto reabilitar = [this] {
        for (db::Dataset *d : {&qryPedidoCC, &qryPedidoEV, &qryPedidoIT})
            d->enableControls();
    };
    try {
        // Declared inside the try, so escrevendo_ is already restored when the catch block or the
        // code after it enables the controls.
        SemReacoesDoPedido s(escrevendo_);
        ObrasDoRateio.clear();
        // The cost centres are made afresh only when they are bound to categories. Otherwise the
        // existing lines are kept and just brought to the value to pay further down.
        if (UsarCCVincCat)
            while (!qryPedidoCC.isEmpty()) {
                qryPedidoCC.first();
                qryPedidoCC.remove();
            }
        while (!qryPedidoEV.isEmpty()) {
            qryPedidoEV.first();
            qryPedidoEV.remove();
        }
        db::Dataset categoria;
        categoria.setConnection(&ModuloDados->Empresa);
        categoria.setLockType(db::LockType::ReadOnly);
        // The product's own category comes first, then its group's. The outer join keeps products
        // without a group in the result.
        categoria.setSql(QStringLiteral("select coalesce(r.CategoriaDeCusto, t.CategoriaDeCusto) from REF r\n"
                                        "left outer join TIPREF t on r.TIPREF = t.TIPREF where r.NUMREF = :N"));
        const int obraDoPedido = int(Valor("Obra"));
        const db::Bookmark marca = qryPedidoIT.isEmpty() ? db::Bookmark() : qryPedidoIT.bookmark();
        for (qryPedidoIT.first(); !qryPedidoIT.eof(); qryPedidoIT.next()) {
            categoria.close();
            categoria.paramByName(QStringLiteral("N")).setValue(qryPedidoIT.fieldByName(QStringLiteral("NUMREF")).value());
            categoria.open();
            QString conta = categoria.isEmpty() ? QString() : categoria.field(0).asString().trimmed();
            if (conta.isEmpty())
                conta = mascara;
            const double total = Valor(qryPedidoIT, "Valor Total");
            // locate() leaves the cursor on the category found, so the else branch edits that very
            // row. The running sum is rounded at each addition, which keeps binary remainders from
            // building up over many items.
            if (!qryPedidoEV.locate(QStringLiteral("CONTAEV"), conta)) {
                qryPedidoEV.append();
                qryPedidoEV.fieldByName(QStringLiteral("CONTAEV")).setValue(conta);
                qryPedidoEV.fieldByName(QStringLiteral("VALOR")).setValue(total);
            } else {
                qryPedidoEV.edit();
                qryPedidoEV.fieldByName(QStringLiteral("VALOR")).setValue(cm::Arredondar(Valor(qryPedidoEV, "VALOR") + total));
            }
            qryPedidoEV.post();
            if (!tipo_.Servico) {
                // An item without a work of its own, its Obra below 1, counts for the order's
                // work: Obra 0 on the item and 12 on the order lists the total under 12. Service
                // orders keep no such list.
                const int obraDoItem = int(Valor(qryPedidoIT, "Obra"));
                sf::AdicionarNaListaRateio(ObrasDoRateio, conta, obraDoItem >= 1 ? obraDoItem : obraDoPedido, total);
            }
        }
        if (marca && qryPedidoIT.bookmarkValid(marca))
            qryPedidoIT.gotoBookmark(marca);
        // Comes before the spreading, so that the cost centres are worked out from the final
        // category values and not from the raw item totals.
        ReescalarClassificacao(qryPedidoEV);
        if (UsarCCVincCat) {
            // The categories are copied out first, so the spreading loop does not depend on the
            // cursor of qryPedidoEV.
            std::vector<std::pair<QString, double>> linhas;
            for (qryPedidoEV.first(); !qryPedidoEV.eof(); qryPedidoEV.next())
                linhas.emplace_back(ContaDaLinha(qryPedidoEV, "CONTAEV"), Valor(qryPedidoEV, "VALOR"));
            // The works gathered from the items split each category's cost centres by work.
            // Service orders pass null, and their lines are not split that way.
            for (const auto &[conta, valor] : linhas)
                sf::RatearCentrosDeCusto(conta, valor, qryPedidoCC, QString(), nullptr, tipo_.Servico ? nullptr : &ObrasDoRateio);
        }
        // Runs for both layouts: it adjusts the lines just spread, or the kept ones, to the value
        // to pay.
        ReescalarClassificacao(qryPedidoCC);
        qryPedidoEV.first();
    } catch (...) {
        reabilitar();
        throw;
    }
    reabilitar();
    // The writes above were guarded, so the scroll handler skipped them and the cost-centre view
    // still shows the earlier lines until this rebuild.
    if (layoutVinculado_)
        ReconstruirCentrosDaCategoria();
}
