/*
 * Builds the option controls of a cash flow report window and turns their state into an options
 * record, an SQL filter, an opening balance and descriptive lines. The builder methods create the
 * widgets, keep them in members and register the remembered ones in Memoria; LigarControles then
 * fills the model list and connects signals, so it must run after the builders. A change in a
 * connected control leads to AtualizarControles, and AtualizarControlesDoFluxo sets what is
 * enabled, including the print and preview buttons. OpcoesComuns and Filtrar read the same
 * controls when the report's data is wanted, both filling one OpcoesDoFluxoAgrupavel.
 */
#include "Sf/fluxo/RelatorioFluxoAgrupavel.h"
#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/FiltroSQL.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/reports/OrdemEFiltro.h"
#include "Sf/fluxo/EdicaoModeloFluxo.h"
#include "Sf/fluxo/ListasDoFluxo.h"
#include "Sf/fluxo/RelatorioFluxoCaixa.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace sf {

namespace {

// An invalid date gives an empty string, so an unfilled period prints blank rather than failing.
QString DataCurta(const QDate &d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }

// Tells whether a control's state should be honoured. isHidden is true only for a widget hidden
// explicitly, so one whose window is not yet on screen still counts, which isVisible would deny.
// isEnabled is also false when a parent is disabled.
bool Conta(const QWidget *w) { return !w->isHidden() && w->isEnabled(); }

QLabel *Rotulo(const QString &texto, QWidget *amigo, QWidget *pai)
{
    auto *l = new QLabel(texto, pai);
    l->setBuddy(amigo);
    return l;
}

} // namespace

TRelatorioFluxoAgrupavel::TRelatorioFluxoAgrupavel(QWidget *dono, std::unique_ptr<TSolicitante> solicitante, const QString &nome,
                                                   const QString &titulo)
    : TRelatorioFrp(dono, false, std::move(solicitante))
{
    setObjectName(nome);
    setWindowTitle(titulo);
}

TRelatorioFluxoAgrupavel::~TRelatorioFluxoAgrupavel() = default;

// Creates a check box whose state is remembered under its name plus ".Checked", so the name is
// also a storage key: two boxes must not share one, and renaming it loses the link to the stored
// value.
QCheckBox *TRelatorioFluxoAgrupavel::Marca(const QString &nome, const QString &texto, QWidget *pai)
{
    auto *c = new QCheckBox(texto, pai);
    c->setObjectName(nome);
    Memoria.addBoolean(nome + QStringLiteral(".Checked"), [c] { return c->isChecked(); }, [c](bool v) { c->setChecked(v); });
    return c;
}

// Returns the container and hands its grid back through grade, so the caller can add more cells.
// Row 0, columns 0 to 3, is taken here; column 4 holds the spare width.
QWidget *TRelatorioFluxoAgrupavel::CaixaDoModelo(QWidget *pai, QGridLayout *&grade)
{
    auto *modelo = new QWidget(pai);
    grade = new QGridLayout(modelo);
    grade->setContentsMargins(0, 0, 0, 0);
    edtNumeroModelo = new QLineEdit(modelo);
    edtNumeroModelo->setObjectName(QStringLiteral("edtNumeroModelo"));
    // The upper bound of 999999999 fits in an int, so typed digits always convert. The validator
    // limits typing only: setText, used when the remembered value is restored, bypasses it, and an
    // empty box remains possible.
    edtNumeroModelo->setValidator(new QIntValidator(0, 999999999, edtNumeroModelo));
    edtNumeroModelo->setMaximumWidth(70);
    Memoria.addText(QStringLiteral("edtNumeroModelo.Text"), [this] { return edtNumeroModelo->text(); },
                    [this](const QString &v) { edtNumeroModelo->setText(v); });
    cbxDescricaoModelo = new QComboBox(modelo);
    cbxDescricaoModelo->setObjectName(QStringLiteral("cbxDescricaoModelo"));
    cbxDescricaoModelo->setMinimumWidth(220);
    const QString incluir = QStringLiteral("Incluir novo modelo");
    lblIncluirNovoModelo = new QLabel(QStringLiteral("<a href=\"#\" style=\"color:blue\">%1</a>").arg(incluir), modelo);
    lblIncluirNovoModelo->setObjectName(QStringLiteral("lblIncluirNovoModelo"));
    // The label's text is HTML, so the plain wording is given separately for assistive tools.
    lblIncluirNovoModelo->setAccessibleName(incluir);
    lblIncluirNovoModelo->setCursor(Qt::PointingHandCursor);
    lblIncluirNovoModelo->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    connect(lblIncluirNovoModelo, &QLabel::linkActivated, this, [this] { lblIncluirNovoModeloClick(); });
    grade->addWidget(Rotulo(QStringLiteral("Modelo"), edtNumeroModelo, modelo), 0, 0);
    grade->addWidget(edtNumeroModelo, 0, 1);
    grade->addWidget(cbxDescricaoModelo, 0, 2);
    grade->addWidget(lblIncluirNovoModelo, 0, 3);
    grade->setColumnStretch(4, 1);
    return modelo;
}

QGroupBox *TRelatorioFluxoAgrupavel::GrupoDoPeriodo(QWidget *pai)
{
    auto *periodo = new QGroupBox(QStringLiteral("Periodo:    "), pai);
    periodo->setObjectName(QStringLiteral("grbPeriodo"));
    auto *lper = new QHBoxLayout(periodo);
    edtDataIni = DataGuardada(periodo, QStringLiteral("edtDataIni"), Memoria);
    edtDataFim = DataGuardada(periodo, QStringLiteral("edtDataFim"), Memoria);
    lper->addWidget(Rotulo(QStringLiteral("De:"), edtDataIni, periodo));
    lper->addWidget(edtDataIni);
    lper->addWidget(Rotulo(QString::fromUtf8("Até:"), edtDataFim, periodo));
    lper->addWidget(edtDataFim);
    return periodo;
}

// The order of origens is a contract: OpcoesComuns reads row 0 as payables, 1 as receivables, 2 as
// purchase orders and 3 as sales orders. At least those four rows must exist, since Origem does
// not test for a missing item.
QWidget *TRelatorioFluxoAgrupavel::CaixaDasOrigens(QWidget *pai, const char *const *origens, int quantas, QVBoxLayout *&caixa)
{
    auto *caixaOrigem = new QWidget(pai);
    caixa = new QVBoxLayout(caixaOrigem);
    caixa->setContentsMargins(0, 0, 0, 0);
    clbOrigem = ListaDeOrigens(origens, quantas, caixaOrigem, Memoria);
    caixa->addWidget(Rotulo(QStringLiteral("Origem:"), clbOrigem, caixaOrigem));
    caixa->addWidget(clbOrigem);
    return caixaOrigem;
}

void TRelatorioFluxoAgrupavel::CriarAjustesDosDocumentos(QWidget *pai, QWidget *competencia)
{
    chkSaldoPedido = Marca(QStringLiteral("chkSaldoPedido"), QStringLiteral("Considerar o saldo dos pedidos"), pai);
    chkCompetencia = Marca(QStringLiteral("chkCompetencia"), QString::fromUtf8("Considerar data de competência"), competencia);
    chkValorOriginal = Marca(QStringLiteral("chkValorOriginal"), QStringLiteral("e valor original"), competencia);
    // When hidden here, both boxes fail the Conta test in OpcoesComuns, so a tick restored from
    // memory has no effect on the options.
    const bool competenciaVisivel = UsaDataDeCompetencia();
    chkCompetencia->setVisible(competenciaVisivel);
    chkValorOriginal->setVisible(competenciaVisivel);
}

QGroupBox *TRelatorioFluxoAgrupavel::GrupoDoSaldoInicial(QWidget *pai, QGridLayout *&grade)
{
    // The sf:: prefix is required, because this method's own name hides the free function. The
    // callback reads clbContas when it is run, not now; the member is only assigned below, so it
    // must not be called before this method finishes.
    const TGrupoDoSaldoInicial g = sf::GrupoDoSaldoInicial(pai, Memoria, [this](bool marcar) { MarcarLista(clbContas, marcar); });
    rdbInformarSaldo = g.Informar;
    rdbTodasAsContas = g.Todas;
    rdbEscolherContas = g.Escolher;
    edtSaldoInicial = g.Saldo;
    clbContas = g.Contas;
    chkSTicado = g.Ticado;
    grade = g.Grade;
    return g.Grupo;
}

// Both actions go through MarcarLista, so a bulk change refreshes the controls once.
void TRelatorioFluxoAgrupavel::MenuDeMarcar(QListWidget *lista)
{
    lista->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(lista, &QWidget::customContextMenuRequested, this, [this, lista](const QPoint &p) {
        QMenu menu(lista);
        menu.addAction(QStringLiteral("Marcar todas"), this, [this, lista] { MarcarLista(lista, true); });
        menu.addAction(QStringLiteral("Desmarcar todas"), this, [this, lista] { MarcarLista(lista, false); });
        menu.exec(lista->mapToGlobal(p));
    });
}

void TRelatorioFluxoAgrupavel::LigarControles()
{
    CarregarModelos();
    connect(edtNumeroModelo, &QLineEdit::textChanged, this, [this](const QString &texto) {
        // Empty text converts to 0, which could match a model numbered 0, so it is forced to -1
        // below. A number with no model also gives -1 and selects the blank row 0: with "12" typed
        // and no model 12, the combo goes blank while the text stays.
        int i = cbxDescricaoModelo->findData(texto.trimmed().toInt());
        if (texto.trimmed().isEmpty())
            i = -1;
        const QSignalBlocker b(cbxDescricaoModelo);
        cbxDescricaoModelo->setCurrentIndex(i < 0 ? 0 : i);
        AtualizarControles();
    });
    // activated fires only for a choice by the user, not for setCurrentIndex, so the two controls
    // do not chase each other. Writing the number triggers textChanged above, which does the
    // refresh. The blank row carries no data and so clears the number.
    connect(cbxDescricaoModelo, &QComboBox::activated, this, [this](int i) {
        const QVariant numero = cbxDescricaoModelo->itemData(i);
        edtNumeroModelo->setText(numero.isValid() ? QString::number(numero.toInt()) : QString());
    });
    for (QAbstractButton *b : std::initializer_list<QAbstractButton *>{ckbQuitados, ckbPendentes, rdbInformarSaldo, rdbTodasAsContas,
                                                                       rdbEscolherContas})
        connect(b, &QAbstractButton::toggled, this, [this] { AtualizarControles(); });
    for (QDateEdit *d : {edtDataIni, edtDataFim})
        connect(d, &QDateEdit::dateChanged, this, [this] { AtualizarControles(); });
    connect(clbOrigem, &QListWidget::itemChanged, this, [this] { AtualizarControles(); });
}

bool TRelatorioFluxoAgrupavel::Origem(int i) const { return clbOrigem->item(i)->checkState() == Qt::Checked; }

// Rebuilds the combo with a blank row first, then one row per model with its number as item data.
// The number box is the reference: its text is left alone and the selection is found again from
// it, so "7" selects model 7 wherever the ordering puts it, or the blank row if it is absent.
// Without ModuloDados only the blank row remains.
void TRelatorioFluxoAgrupavel::CarregarModelos()
{
    const QString numero = edtNumeroModelo->text();
    cbxDescricaoModelo->clear();
    cbxDescricaoModelo->addItem(QString());
    if (ModuloDados) {
        db::Dataset q(QStringLiteral("qryModelos"));
        q.setConnection(&ModuloDados->Empresa);
        q.setLockType(db::LockType::ReadOnly);
        q.setSql(QString::fromUtf8("SELECT * FROM MODELOFLUXO order by [Descrição]"));
        q.open();
        for (; !q.eof(); q.next())
            cbxDescricaoModelo->addItem(q.fieldByName(QString::fromUtf8("Descrição")).asString().trimmed(),
                                        q.fieldByName(QString::fromUtf8("Número")).asInteger());
    }
    const int i = numero.trimmed().isEmpty() ? 0 : cbxDescricaoModelo->findData(numero.trimmed().toInt());
    const QSignalBlocker b(cbxDescricaoModelo);
    cbxDescricaoModelo->setCurrentIndex(i < 0 ? 0 : i);
}

void TRelatorioFluxoAgrupavel::lblIncluirNovoModeloClick()
{
    TAmpulheta ampulheta;
    AbrirEdicaoModeloFluxo();
}

void TRelatorioFluxoAgrupavel::MarcarLista(QListWidget *lista, bool marcar)
{
    TAmpulheta ampulheta;
    {
        // Blocked so that itemChanged does not refresh the controls for every row. The inner scope
        // ends the block before the single refresh that follows.
        const QSignalBlocker b(lista);
        MarcarTodas(lista, marcar);
    }
    AtualizarControles();
}

// The caller says which document kinds are chosen and whether its own conditions are met. pode can
// only be narrowed here: printing and preview also need both dates and a model number. With a
// typed opening balance, the account list and chkSTicado are disabled; the list is enabled only
// when choosing accounts.
void TRelatorioFluxoAgrupavel::AtualizarControlesDoFluxo(bool pagar, bool receber, bool pedidos, bool pode)
{
    const bool informado = rdbInformarSaldo->isChecked();
    edtSaldoInicial->setEnabled(informado);
    chkSTicado->setEnabled(!informado);
    clbContas->setEnabled(!informado && rdbEscolherContas->isChecked());
    grbSituacao->setEnabled(pagar || receber);
    chkSaldoPedido->setEnabled(pedidos);
    chkCompetencia->setEnabled(pagar || receber);
    chkValorOriginal->setEnabled(pagar || receber);
    pode = pode && DataOpcional(edtDataIni).isValid() && DataOpcional(edtDataFim).isValid() && !edtNumeroModelo->text().trimmed().isEmpty();
    btnImprimir->setEnabled(pode);
    btnVisualizar->setEnabled(pode);
}

// The first three lines are always present, even if blank, and the order balance line is added
// only when its box is ticked and enabled. Both situations give "Pendentes e Quitados"; pending
// alone gives "Pendentes " with its trailing space.
QStringList TRelatorioFluxoAgrupavel::LinhasDaDescricao() const
{
    QStringList origens;
    for (int i = 0; i < clbOrigem->count(); ++i)
        if (Origem(i))
            origens << clbOrigem->item(i)->text();
    QStringList linhas{origens.join(QStringLiteral("; "))};
    const bool p = ckbPendentes->isChecked(), q = ckbQuitados->isChecked();
    linhas << (p ? QStringLiteral("Pendentes ") : QString()) + (p && q ? QStringLiteral("e ") : QString()) + (q ? QStringLiteral("Quitados") : QString());
    linhas << QStringLiteral("Periodo: de ") + DataCurta(DataOpcional(edtDataIni)) + QString::fromUtf8(" até ") + DataCurta(DataOpcional(edtDataFim));
    if (chkSaldoPedido->isChecked() && chkSaldoPedido->isEnabled())
        linhas << QStringLiteral("Considerar o saldo dos pedidos");
    return linhas;
}

QString TRelatorioFluxoAgrupavel::ObterDescricaoDoFiltro()
{
    // Uses the same restriction object and kind as Filtrar, so the described restriction and the
    // applied one must be changed together.
    return DescreverRestricoesOperador(restricao_, TRelatorioFrp::ObterDescricaoDoFiltro(), troCentroCusto);
}

OpcoesDoFluxoAgrupavel TRelatorioFluxoAgrupavel::OpcoesComuns() const
{
    OpcoesDoFluxoAgrupavel o;
    o.Inicio = DataOpcional(edtDataIni);
    o.Fim = DataOpcional(edtDataFim);
    o.ContasAPagar = Origem(0);
    o.ContasAReceber = Origem(1);
    o.PedidosDeCompra = Origem(2);
    o.PedidosDeVenda = Origem(3);
    o.Quitados = ckbQuitados->isChecked();
    o.Pendentes = ckbPendentes->isChecked();
    o.Competencia = chkCompetencia->isChecked() && Conta(chkCompetencia);
    // Original value depends on the accrual date: with chkValorOriginal ticked but chkCompetencia
    // unticked, hidden or disabled, both options are false.
    o.ValorOriginal = o.Competencia && chkValorOriginal->isChecked() && Conta(chkValorOriginal);
    return o;
}

// Fills Filtro and adds to ParametrosDoFiltro, leaving the other options untouched. Both sets of
// bound values go into the same container, so their names must stay distinct.
void TRelatorioFluxoAgrupavel::Filtrar(OpcoesDoFluxoAgrupavel &o)
{
    // The operator's filter and the permitted cost centres, their values bound.
    QString condicao;
    const QString texto = TextoDoFiltro(memFiltro->toPlainText(), cbxIgnorarFiltro->isChecked());
    if (!texto.isEmpty()) {
        // the cost centre and the party are the sources' own columns, which each source qualifies
        std::vector<TInfoCampoFiltro> campos = CamposDoFiltroComExtras();
        // Only names ending in a dot plus the column lose their qualifier, whatever the case:
        // "X.[NUMCAD]" becomes "[NUMCAD]". Other fields keep their full name. This has to happen
        // before MontarFiltroSQL, which receives the altered list.
        for (TInfoCampoFiltro &c : campos)
            for (const char *coluna : {"[CONTACC]", "[NUMCAD]"})
                if (c.NomeCompleto.endsWith(QLatin1String(".") + QLatin1String(coluna), Qt::CaseInsensitive))
                    c.NomeCompleto = QLatin1String(coluna);
        const TCondicaoParametrizada c = ParametrizarCondicao(MontarFiltroSQL(texto, campos));
        condicao = c.texto;
        for (const auto &[nome, valor] : c.valores)
            o.ParametrosDoFiltro.insert(nome, valor);
    }
    // Runs even when the operator's text is empty or ignored, so the cost centre restriction does
    // not depend on there being a filter. The operator's condition is passed in and the result
    // replaces Filtro whole.
    const TRestricaoSQL r = MontarRestricaoOperador(restricao_, condicao, QStringLiteral("CONTACC"), troCentroCusto);
    o.Filtro = r.Condicao;
    for (const auto &[nome, valor] : r.Parametros)
        o.ParametrosDoFiltro.insert(nome, valor);
}

// Two flags carry three modes: typed balance, chosen accounts, or all accounts when both are
// false. The period's start date is the reference date.
double TRelatorioFluxoAgrupavel::CalcularSaldoInicial()
{
    return SaldoInicialDasContas(rdbInformarSaldo->isChecked(), edtSaldoInicial->text(), rdbEscolherContas->isChecked(), clbContas,
                                 chkSTicado->isChecked(), DataOpcional(edtDataIni));
}

// Throws EErro when the trimmed text is not an integer, which includes an empty box, so a caller
// never gets a 0 that merely stands for a failed conversion.
int TRelatorioFluxoAgrupavel::NumeroDoModelo() const
{
    bool ok = false;
    const int modelo = edtNumeroModelo->text().trimmed().toInt(&ok);
    if (!ok)
        throw EErro(QString::fromUtf8("'%1' não é um número inteiro válido").arg(edtNumeroModelo->text()));
    return modelo;
}

} // namespace sf
