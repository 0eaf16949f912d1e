/*
 * Shows the federal taxes of one settlement in a modal dialog, as three editable amounts for a
 * receivable or four payable lines for what the company withholds. The constructor builds both
 * panels whichever side is asked for and then hides one, so the widgets of both exist. The
 * proposed expenses are copied into linhas_ and flagged in emUso_, and AtualizarLinhas opens or
 * shuts the boxes from those flags. OK runs Valores and Despesas for their checks and closes the
 * dialog when neither throws; the same two methods give the results.
 */
#include "Quitacao/PedeDadosTributosFederais.h"

#include "Quitacao/QuitacaoIndividual.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Mensagens.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/forms/consulta/ConsultaTabela.h"
#include "Repositorio/forms/controles/Edicao.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/ui/MdiHost.h"
#include "platform/ui/Modal.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QShowEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Two decimals with Brazilian separators: 1234.5 becomes 1.234,50.
QString MoedaDosTributos(double v)
{
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', 2);
}

// While the operator types, a value that does not read counts as none.
double LerValorOuZero(const QString &texto)
{
    try {
        return LerValor(texto);
    } catch (const EErro &) {
        return 0;
    }
}

}

// The array is indexed by Linha, so its order has to follow that enum. The strings are also
// compared with TDespesaDeRetencao::Tipo and must match the kinds the settlement gives its
// expenses to the letter; a kind spelled differently would find no line and be left out of the
// dialog.
const std::array<QString, 4> &TPedeDadosTributosFederais::TiposDasLinhas()
{
    static const std::array<QString, 4> tipos{QString::fromUtf8("RetençãoCSLL_COFINS_PIS"), QString::fromUtf8("RetençãoCSLL"),
                                              QString::fromUtf8("RetençãoCOFINS"), QString::fromUtf8("RetençãoPIS")};
    return tipos;
}

TPedeDadosTributosFederais::TPedeDadosTributosFederais(QWidget *dono, bool receber, const TTributosRetidos &valores, double base,
                                                       const std::vector<TDespesaDeRetencao> &despesas)
    : QDialog(dono)
{
    setObjectName(QStringLiteral("PedeDadosTributosFederais"));
    setWindowTitle(QStringLiteral("Tributos federais"));
    auto *coluna = new QVBoxLayout(this);
    lblBaseTF = new QLabel(QStringLiteral("Base para apuração: "), this);
    lblBaseTF->setObjectName(QStringLiteral("lblBaseTF"));
    lblValorBaseTF = new QLabel(MoedaDosTributos(base), this);
    lblValorBaseTF->setObjectName(QStringLiteral("lblValorBaseTF"));
    // The base is needed on whichever panel is shown, so the labels begin under the dialog and
    // change parent once that is known.
    const auto linhaDaBase = [this](QWidget *painel) {
        auto *linha = new QHBoxLayout;
        lblBaseTF->setParent(painel);
        lblValorBaseTF->setParent(painel);
        linha->addWidget(lblBaseTF);
        linha->addWidget(lblValorBaseTF);
        linha->addStretch();
        return linha;
    };

    pnlVenda = new QWidget(this);
    pnlVenda->setObjectName(QStringLiteral("pnlVenda"));
    auto *venda = new QFormLayout(pnlVenda);
    auto *tituloDoTributo = new QLabel(QStringLiteral("Tributo"), pnlVenda);
    venda->addRow(tituloDoTributo, new QLabel(QStringLiteral("Valor"), pnlVenda));
    const auto campo = [&](QLineEdit *&e, const char *nome, const QString &rotulo, double v) {
        e = new QLineEdit(MoedaDosTributos(v), pnlVenda);
        e->setObjectName(QString::fromLatin1(nome));
        venda->addRow(rotulo, e);
    };
    campo(edtValorCSLLVenda, "edtValorCSLLVenda", QStringLiteral("CSLL:"), valores.CSLL);
    campo(edtValorCOFINSVenda, "edtValorCOFINSVenda", QStringLiteral("COFINS:"), valores.COFINS);
    campo(edtValorPISVenda, "edtValorPISVenda", QStringLiteral("PIS:"), valores.PIS);
    coluna->addWidget(pnlVenda);

    pnlContratacao = new QWidget(this);
    pnlContratacao->setObjectName(QStringLiteral("pnlContratacao"));
    auto *contratacao = new QGridLayout(pnlContratacao);
    contratacao->addWidget(new QLabel(QStringLiteral("Tributo"), pnlContratacao), 1, 0);
    contratacao->addWidget(new QLabel(QStringLiteral("Valor"), pnlContratacao), 1, 1);
    contratacao->addWidget(new QLabel(QStringLiteral("Vencimento"), pnlContratacao), 1, 2);
    contratacao->addWidget(new QLabel(QStringLiteral("Categoria"), pnlContratacao), 1, 3);
    // Read once and used to fill the four combos below, in order of description. Without a data
    // module the combos hold the blank entry alone.
    std::vector<std::pair<QString, QString>> categorias;
    if (ModuloDados) {
        db::Dataset d(QStringLiteral("qryCategoria"));
        d.setConnection(&ModuloDados->Empresa);
        d.setLockType(db::LockType::ReadOnly);
        d.setSql(QStringLiteral("select CONTAEV, DESCEVENTO from EVENTO order by DESCEVENTO"));
        d.open();
        for (d.first(); !d.eof(); d.next())
            categorias.emplace_back(d.field(0).asString().trimmed(), d.field(1).asString().trimmed());
    }
    static const char *const sufixos[] = {"TF", "CSLL", "COFINS", "PIS"};
    static const char *const rotulos[] = {"CSLL / COFINS / PIS:", "CSLL:", "COFINS:", "PIS:"};
    for (size_t i = 0; i < 4; ++i) {
        linhas_[i].Tipo = TiposDasLinhas()[i];
        // An expense takes the line whose kind equals its own and marks it in use; should two
        // carry the same kind, the later one stands. A line with no expense keeps its fixed Tipo
        // and the struct's initial values.
        for (const TDespesaDeRetencao &d : despesas)
            if (d.Tipo == linhas_[i].Tipo) {
                linhas_[i] = d;
                emUso_[i] = true;
            }
        const TDespesaDeRetencao &d = linhas_[i];
        const int linha = int(i) + 2;
        const QString sufixo = QString::fromLatin1(sufixos[i]);
        contratacao->addWidget(new QLabel(QString::fromUtf8(rotulos[i]), pnlContratacao), linha, 0);
        // Blank, not 0,00, on a line without a payable, which tells it from a proposed payable of
        // zero.
        auto *valor = new QLineEdit(emUso_[i] ? MoedaDosTributos(d.Valor) : QString(), pnlContratacao);
        valor->setObjectName(QStringLiteral("edtValor") + sufixo);
        // the settlement's own figure: a payable of another value would not match the document's withholding
        valor->setReadOnly(true);
        valor->setEnabled(false);
        auto *vencimento = new QLineEdit(d.Vencimento.toString(QStringLiteral("dd/MM/yyyy")), pnlContratacao);
        vencimento->setObjectName(QStringLiteral("edtVencimento") + sufixo);
        vencimento->setInputMask(QStringLiteral("99/99/9999"));
        // F2 or the menu of the code or of its combo: the categories' lookup and their editor
        auto *categoria = new TEdicao(pnlContratacao);
        categoria->setText(d.Categoria);
        categoria->setObjectName(QStringLiteral("edtCategoria") + sufixo);
        categoria->MenuLookup = QStringLiteral("TabelaCategoriaConsulta");
        categoria->MenuInsert = QStringLiteral("TabelaCategoriaEdicao");
        categoria->LinkField = QStringLiteral("CONTAEV");
        // this dialog is no system window a lookup could answer: it picks the row itself, modally
        categoria->OnMenuLookup.set([this, categoria](QObject *) {
            if (!ModuloDados)
                return;
            db::Dataset d(QStringLiteral("qryPesquisaCategoria"));
            d.setConnection(&ModuloDados->Empresa);
            d.setLockType(db::LockType::ReadOnly);
            d.setSql(QStringLiteral("select CONTAEV, DESCEVENTO from EVENTO order by DESCEVENTO"));
            d.open();
            if (LocalizarRegistro(this, d, QStringLiteral("Pesquisa de categoria dos tributos federais")))
                categoria->setText(d.fieldByName(QStringLiteral("CONTAEV")).asString().trimmed());
        });
        // the category's name beside its code, chosen from the categories or left blank
        auto *nome = new QComboBox(pnlContratacao);
        nome->setObjectName(QStringLiteral("cbxCategoria") + sufixo);
        nome->addItem(QString(), QString());
        for (const auto &[conta, descricao] : categorias)
            nome->addItem(descricao, conta);
        // findData gives -1 for an unknown category, and max turns that into index 0, the blank
        // entry. The code itself stays in its box.
        nome->setCurrentIndex(std::max(0, nome->findData(d.Categoria.trimmed())));
        // activated comes from the operator's choice alone. The setText it makes does fire
        // textChanged, whose handler below selects the entry of the same code again and ends
        // there, since setCurrentIndex raises no activated.
        connect(nome, &QComboBox::activated, this, [categoria, nome](int i) { categoria->setText(nome->itemData(i).toString()); });
        nome->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(nome, &QWidget::customContextMenuRequested, this, [categoria, nome](const QPoint &p) {
            categoria->Loaded();
            if (QMenu *menu = categoria->PopupMenu())
                menu->exec(nome->mapToGlobal(p));
        });
        connect(categoria, &QLineEdit::textChanged, this,
                [nome](const QString &t) { nome->setCurrentIndex(std::max(0, nome->findData(t.trimmed()))); });
        contratacao->addWidget(valor, linha, 1);
        contratacao->addWidget(vencimento, linha, 2);
        contratacao->addWidget(categoria, linha, 3);
        contratacao->addWidget(nome, linha, 4);
        cbxCategoriaDespesa[i] = nome;
        edtValorDespesa[i] = valor;
        edtVencimentoDespesa[i] = vencimento;
        edtCategoriaDespesa[i] = categoria;
        connect(valor, &QLineEdit::textChanged, this, [this] { AtualizarLinhas(); });
    }
    contratacao->addWidget(new QLabel(QStringLiteral("Total a recolher:"), pnlContratacao), 6, 0);
    lblTotalContratacao = new QLabel(pnlContratacao);
    lblTotalContratacao->setObjectName(QStringLiteral("lblTotalContratacao"));
    contratacao->addWidget(lblTotalContratacao, 6, 1);
    coluna->addWidget(pnlContratacao);
    pnlVenda->setVisible(receber);
    pnlContratacao->setVisible(!receber);
    // The base goes with the panel shown.
    if (receber)
        venda->insertRow(0, linhaDaBase(pnlVenda));
    else
        contratacao->addLayout(linhaDaBase(pnlContratacao), 0, 0, 1, 5);
    // With no expenses there is no line to add up, so the total comes from the taxes passed in;
    // the AtualizarLinhas call below leaves this label alone when no line is in use.
    if (despesas.empty())
        lblTotalContratacao->setText(MoedaDosTributos(valores.Total()));

    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    btnOk = new QPushButton(QStringLiteral("OK"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    // Enter moves to the next control: no button takes it
    for (QPushButton *b : {btnOk, btnCancelar}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    botoes->addWidget(btnOk);
    botoes->addWidget(btnCancelar);
    coluna->addLayout(botoes);
    connect(btnOk, &QPushButton::clicked, this, [this] { btnOkClick(); });
    connect(btnCancelar, &QPushButton::clicked, this, [this] {
        ui::setModalResult(this, QDialog::Rejected);
        reject();
    });
    // Runs after both panels and their boxes exist, because it reads the values and sets the
    // enabled state of each line's widgets.
    AtualizarLinhas();
}

void TPedeDadosTributosFederais::showEvent(QShowEvent *evento)
{
    // a fixed dialog, centred on the screen
    if (!evento->spontaneous()) {
        setFixedSize(sizeHint());
        ui::centerOnScreen(this);
    }
    QDialog::showEvent(evento);
}

void TPedeDadosTributosFederais::keyPressEvent(QKeyEvent *evento)
{
    // QDialog would take Enter as a press of its default button. The other keys go on to QDialog,
    // so Escape still rejects the dialog.
    if (evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) {
        focusNextChild();
        return;
    }
    QDialog::keyPressEvent(evento);
}

TTributosRetidos TPedeDadosTributosFederais::Valores() const
{
    // The order in the braces is that of the struct's members: CSLL, COFINS, PIS. LerValor throws
    // on text it cannot read, so a caller gets three readable amounts or an exception.
    TTributosRetidos v{LerValor(edtValorCSLLVenda->text()), LerValor(edtValorCOFINSVenda->text()), LerValor(edtValorPISVenda->text())};
    if (v.CSLL < 0 || v.COFINS < 0 || v.PIS < 0)
        throw EErro(QStringLiteral("Os tributos federais retidos não podem ser negativos"));
    return v;
}

std::vector<TDespesaDeRetencao> TPedeDadosTributosFederais::Despesas() const
{
    std::vector<TDespesaDeRetencao> despesas;
    for (size_t i = 0; i < 4; ++i) {
        if (!emUso_[i])
            continue;
        // Starts from the expense as proposed; value, due date and category are then replaced by
        // what the boxes hold, so anything else in the struct is carried over.
        TDespesaDeRetencao d = linhas_[i];
        d.Valor = LerValor(edtValorDespesa[i]->text());
        if (d.Valor < 0)
            throw EErro(QStringLiteral("Os tributos federais retidos não podem ser negativos"));
        d.Vencimento = LerData(edtVencimentoDespesa[i]->text());
        if (!d.Vencimento.isValid())
            throw EErro(QStringLiteral("O vencimento da despesa ") + d.Tipo + QStringLiteral(" deve ser informado"));
        d.Categoria = edtCategoriaDespesa[i]->text().trimmed();
        // A line whose value is zero may keep a blank category, though its due date was still
        // required above. The bound 0.0000004 treats rounding dust as zero.
        if (d.Categoria.isEmpty() && d.Valor > 0.0000004)
            throw EErro(QStringLiteral("A categoria da despesa ") + d.Tipo + QStringLiteral(" deve ser informada"));
        despesas.push_back(d);
    }
    return despesas;
}

void TPedeDadosTributosFederais::AtualizarLinhas()
{
    // With the taxes apart the combined line stays shut, and each tax's due date and category
    // open only while it has a value; with them together only the combined line opens.
    const bool apartados = !emUso_[LinhaTF] && (emUso_[LinhaCSLL] || emUso_[LinhaCOFINS] || emUso_[LinhaPIS]);
    double total = 0;
    bool algum = false;
    for (size_t i = 0; i < 4; ++i) {
        bool aberta = emUso_[i];
        if (emUso_[i]) {
            // Example with the taxes apart: CSLL 10,00 and COFINS 0,00 in use give a total of
            // 10,00 and open the CSLL line, while COFINS stays shut.
            const double v = LerValorOuZero(edtValorDespesa[i]->text());
            total += v;
            algum = true;
            if (apartados)
                aberta = v > 0.0000004;
        }
        edtVencimentoDespesa[i]->setEnabled(aberta);
        edtCategoriaDespesa[i]->setEnabled(aberta);
        cbxCategoriaDespesa[i]->setEnabled(aberta);
    }
    if (algum)
        lblTotalContratacao->setText(MoedaDosTributos(total));
}

void TPedeDadosTributosFederais::btnOkClick()
{
    // Both methods are called for their exceptions and the results are dropped. On a payable the
    // hidden sale boxes still hold the amounts the constructor wrote, so Valores reads those; with
    // no expense in use Despesas has nothing to check.
    try {
        Valores();
        Despesas();
    } catch (const EErro &e) {
        MensagemErro(e.Mensagem());
        // The dialog stays open so that the operator can correct the value.
        return;
    }
    ui::setModalResult(this, QDialog::Accepted);
    accept();
}
