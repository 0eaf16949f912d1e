#include "Cb/Contabilizacao.h"

#include "Cb/motor/Motor.h"
#include "Cb/motor/Tabelas.h"

#include "Cb/PlanoDeContas.h"
#include "Repositorio/core/Mascaras.h"
#include "Repositorio/core/RotinasSQL.h"
#include "platform/ui/EditMask.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarExcecao.h"
#include "mainwindow/servicos/MDConsultas.h"
#include "Repositorio/forms/controles/ControlesDados.h"
#include "Repositorio/forms/janela/BotoesDoDialogo.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/ui/Modal.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
// The account edit: a plain edit whose lookup menu ("Pesquisar", F2) opens the chart editor.
class TEdicaoDaConta : public QLineEdit, public TControleComPesquisa {
public:
    explicit TEdicaoDaConta(QWidget *pai) : QLineEdit(pai), TControleComPesquisa(this)
    {
        MenuLookup = QStringLiteral("actPlanoContasEdicao");
        EasyEditNotEnabled = false;
    }

protected:
    void showEvent(QShowEvent *e) override
    {
        QLineEdit::showEvent(e);
        if (!carregado_) {
            carregado_ = true;
            CriarPopup();
        }
    }
    void contextMenuEvent(QContextMenuEvent *e) override
    {
        if (!ExibirPopup(e->globalPos()))
            QLineEdit::contextMenuEvent(e);
    }

private:
    bool carregado_ = false;
};

// A code without the chart's separators (nor the mask's blanks).
QString SemSeparadores(QString codigo)
{
    return codigo.remove(u'.').remove(u' ').trimmed();
}

// The chart's mask and the form its codes are kept in: companies of old keep their codes with
// the separators, new ones without. A rule is stored in the form of the chart it names.
struct TFormaDoPlano {
    QStringList Niveis;
    bool ComSeparadores = false;
    qsizetype Largura() const
    {
        qsizetype n = 0;
        for (const QString &nivel : Niveis)
            n += nivel.size();
        return n;
    }
    // The rule as the company keeps it.
    QString Guardada(const QString &codigo) const
    {
        const QString c = SemSeparadores(codigo);
        return ComSeparadores && !Niveis.isEmpty() ? DividirCodigo(Niveis, c) : c;
    }
    // A stored rule the mask shows as it is: no longer than the mask, and its separators, if any,
    // where the mask has them. One that does not fit is shown and kept as typed.
    bool Cabe(const QString &regra) const
    {
        const QString r = regra.trimmed();
        const QString c = SemSeparadores(r);
        if (Niveis.isEmpty() || c.size() > Largura() || c.contains(u' '))
            return false;
        return !r.contains(u'.') || r == DividirCodigo(Niveis, c);
    }
};

TFormaDoPlano FormaDoPlano()
{
    TFormaDoPlano f;
    if (!ModuloDados)
        return f;
    try {
        f.Niveis = ObterNiveis(ObterMascaraPlano(QDate()).trimmed());
        db::Dataset d(QStringLiteral("qryFormaDoPlano"));
        d.setConnection(&ModuloDados->Empresa);
        d.setSql(QStringLiteral("select count(*) from LCBA1 where A01_CODCTA like '%.%'"));
        d.open();
        f.ComSeparadores = !d.isEmpty() && d.field(0).asInteger() > 0;
    } catch (const std::exception &) {
        // no chart yet: the rules are typed as they are kept
        f.Niveis.clear();
    }
    return f;
}

// The caption of a form's option, as the engine's table of forms names it.
QString LegendaDaForma(ctb::TFormaDeRegra forma)
{
    for (const ctb::TDescricaoDaForma &f : ctb::kFormasDeRegra)
        if (f.forma == forma)
            return QString::fromUtf8(f.legenda);
    return {};
}

const QString kTipoDasVariaveis = QStringLiteral("Caracter");
}

TContabilizacao::TContabilizacao(QWidget *dono) : QDialog(dono)
{
    setObjectName(QStringLiteral("Contabilizacao"));
    setWindowTitle(QStringLiteral("Contabilização"));
    auto *l = new QVBoxLayout(this);
    auto *opcoes = new QGridLayout;
    auto *grupo = new QButtonGroup(this);
    auto linha = [&](QRadioButton *&botao, QLineEdit *&edicao, const QString &texto, const QString &nome, int i) {
        botao = new QRadioButton(texto, this);
        botao->setObjectName(QStringLiteral("rbt") + nome);
        if (i == opConta)
            edicao = new TEdicaoDaConta(this);
        else
            edicao = new QLineEdit(this);
        edicao->setObjectName(QStringLiteral("edt") + nome);
        grupo->addButton(botao, i);
        // Typing in an option's edit chooses that option.
        connect(edicao, &QLineEdit::textEdited, botao, [botao] {
            if (botao->isEnabled())
                botao->setChecked(true);
        });
    };
    // one option a form, in the order and with the captions of the engine's table
    static_assert(int(ctb::TFormaDeRegra::Fixa) == opConta && int(ctb::TFormaDeRegra::Mascara) == opMascara
                  && int(ctb::TFormaDeRegra::Expressao) == opExpressao);
    QRadioButton **radios[] = {&rbtConta, &rbtMacro, &rbtExpressao};
    QLineEdit **edicoes[] = {&edtConta, &edtMacro, &edtExpressao};
    const QString nomes[] = {QStringLiteral("Conta"), QStringLiteral("Macro"), QStringLiteral("Expressao")};
    for (const ctb::TDescricaoDaForma &f : ctb::kFormasDeRegra) {
        const int i = int(f.forma);
        linha(*radios[i], *edicoes[i], QString::fromUtf8(f.legenda), nomes[i], i);
    }
    // The account picked from the chart by its description goes into the account edit.
    cbxConta = new QComboBox(this);
    cbxConta->setObjectName(QStringLiteral("cbxConta"));
    opcoes->addWidget(rbtConta, 0, 0);
    opcoes->addWidget(edtConta, 1, 0);
    opcoes->addWidget(cbxConta, 2, 0);
    opcoes->addWidget(rbtMacro, 3, 0);
    opcoes->addWidget(edtMacro, 4, 0);
    opcoes->addWidget(rbtExpressao, 5, 0);
    opcoes->addWidget(edtExpressao, 6, 0);
    if (MDConsultas && ModuloDados) {
        db::Dataset &plano = MDConsultas->qryPlanoContas;
        try {
            if (!plano.isActive())
                plano.open();
            for (plano.first(); !plano.eof(); plano.next())
                cbxConta->addItem(QStringLiteral("%1 - %2 (%3)")
                                      .arg(plano.fieldByName(QStringLiteral("a01_descta")).asString().trimmed(),
                                           plano.fieldByName(QStringLiteral("a01_codcta")).asString().trimmed(),
                                           plano.fieldByName(QStringLiteral("Natureza")).asString().trimmed()),
                                  plano.fieldByName(QStringLiteral("a01_codcta")).asString().trimmed());
        } catch (const std::exception &) {
            // a company without a chart: the account is typed
        }
    }
    cbxConta->setCurrentIndex(-1);
    connect(cbxConta, &QComboBox::activated, this, [this](int i) {
        edtConta->setText(cbxConta->itemData(i).toString());
        if (rbtConta->isEnabled())
            rbtConta->setChecked(true);
    });
    connect(edtConta, &QLineEdit::textChanged, this, [this](const QString &texto) {
        const QSignalBlocker bloqueio(cbxConta);
        // the edit shows the code masked, the list holds it as the chart keeps it
        const QString codigo = SemSeparadores(texto);
        int achado = -1;
        for (int i = 0; i < cbxConta->count() && achado < 0 && !codigo.isEmpty(); ++i)
            if (SemSeparadores(cbxConta->itemData(i).toString()) == codigo)
                achado = i;
        cbxConta->setCurrentIndex(achado);
    });
    const TFormaDoPlano forma = FormaDoPlano();
    niveis_ = forma.Niveis;
    comSeparadores_ = forma.ComSeparadores;
    Mascarar(edtConta, true);
    Mascarar(edtMacro, true);
    l->addLayout(opcoes);
    lblVariaveis = new QLabel(QStringLiteral("Variáveis disponíveis:"), this);
    lblVariaveis->setObjectName(QStringLiteral("lblVariaveis"));
    l->addWidget(lblVariaveis);
    lstVariaveis = new QTreeWidget(this);
    lstVariaveis->setObjectName(QStringLiteral("lstVariaveis"));
    lstVariaveis->setRootIsDecorated(false);
    lstVariaveis->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lstVariaveis->setHeaderLabels({QStringLiteral("Nome"), QStringLiteral("Descrição")});
    lstVariaveis->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    l->addWidget(lstVariaveis, 1);
    const TBotoesOKCancelar botoes = MontarBotoesOKCancelar(this, l);
    btnOk = botoes.OK;
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnCancelar = botoes.Cancelar;
    connect(btnOk, &QPushButton::clicked, this, [this] {
        // the edit being typed in hands its text over before the dialog closes
        btnOk->setFocus();
        QApplication::processEvents();
        done(int(ui::ModalResult::Ok));
        ui::setModalResult(this, int(ui::ModalResult::Ok));
    });
    resize(460, 340);
}

TContabilizacao::TOpcao TContabilizacao::ClassificarRegra(const QString &regra)
{
    // as the engine reads it, so that the rule opens in the form it is posted by
    switch (ctb::TContabilizacao::ClassificarRegra(regra)) {
    case 2: return opExpressao;
    case 1: return opMascara;
    default: return opConta;
    }
}

void TContabilizacao::Mascarar(QLineEdit *edicao, bool comMascara)
{
    if (!comMascara || niveis_.isEmpty()) {
        edicao->setInputMask(QString());
        return;
    }
    // letters or digits where the chart has them; the mask edit takes "?" anywhere
    const QChar posicao = edicao == edtMacro ? u'c' : u'a';
    QStringList niveis;
    for (const QString &nivel : niveis_)
        niveis << QString(nivel.size(), posicao);
    edicao->setInputMask(ui::inputMaskFromEditMask(niveis.join(u'.') + QStringLiteral(";0;_")));
}

void TContabilizacao::CarregarRegra(db::Field *campo)
{
    campo_ = campo;
    // Blanks before the rule are kept: the engine reads " [x]" as no expression.
    QString guardada = campo ? campo->asString() : QString();
    while (!guardada.isEmpty() && guardada.back().isSpace())
        guardada.chop(1);
    guardada_ = guardada;
    const QString regra = guardada.trimmed();
    TFormaDoPlano forma;
    forma.Niveis = niveis_;
    const bool cabe = forma.Cabe(regra);
    Mascarar(edtConta, true);
    Mascarar(edtMacro, true);
    edtConta->clear();
    edtMacro->clear();
    edtExpressao->clear();
    switch (ClassificarRegra(guardada_)) {
    case opExpressao:
        edtExpressao->setText(regra);
        rbtExpressao->setChecked(true);
        break;
    case opMascara:
        Mascarar(edtMacro, cabe);
        edtMacro->setText(cabe ? SemSeparadores(regra) : regra);
        rbtMacro->setChecked(true);
        break;
    default:
        Mascarar(edtConta, cabe || regra.isEmpty());
        edtConta->setText(cabe ? SemSeparadores(regra) : regra);
        rbtConta->setChecked(true);
        break;
    }
}

QString TContabilizacao::RegraDaEdicao(QLineEdit *edicao, TOpcao opcao) const
{
    // untouched, it is written back as it was: what is stored never changes meaning
    const bool intocada = !guardada_.trimmed().isEmpty() && ClassificarRegra(guardada_) == opcao;
    if (edicao->inputMask().isEmpty())
        return intocada && edicao->text().trimmed() == guardada_.trimmed() ? guardada_ : edicao->text().trimmed();
    const QString codigo = SemSeparadores(edicao->text());
    if (intocada && codigo == SemSeparadores(guardada_.trimmed()))
        return guardada_;
    TFormaDoPlano forma;
    forma.Niveis = niveis_;
    forma.ComSeparadores = comSeparadores_;
    return forma.Guardada(codigo);
}

void TContabilizacao::DefinirTextoMascara(const QString &texto)
{
    rbtMacro->setText(LegendaDaForma(ctb::TFormaDeRegra::Mascara) + u' ' + texto);
}

void TContabilizacao::DesabilitarOpcao(int opcao)
{
    QRadioButton *botoes[] = {rbtConta, rbtMacro, rbtExpressao};
    QLineEdit *edicoes[] = {edtConta, edtMacro, edtExpressao};
    if (opcao < 0 || opcao > 2)
        return;
    botoes[opcao]->setEnabled(false);
    edicoes[opcao]->setEnabled(false);
    if (opcao == opConta)
        cbxConta->setEnabled(false);
    if (opcao == opExpressao) {
        lblVariaveis->setEnabled(false);
        lstVariaveis->setEnabled(false);
    }
}

void TContabilizacao::AdicionarVariavel(const QString &nome, const QString &descricao)
{
    variaveis_.append({nome, descricao, kTipoDasVariaveis});
    new QTreeWidgetItem(lstVariaveis, {nome, descricao});
}

int TContabilizacao::OpcaoEscolhida() const
{
    // A rule stored earlier in a form its host no longer offers stays chosen in it.
    if (rbtExpressao->isChecked())
        return opExpressao;
    if (rbtMacro->isChecked())
        return opMascara;
    if (rbtConta->isChecked())
        return opConta;
    return -1;
}

QString TContabilizacao::RegraEscolhida() const
{
    switch (OpcaoEscolhida()) {
    case opExpressao: {
        QString e = edtExpressao->text().trimmed();
        if (e.isEmpty())
            return {};
        if (!e.startsWith(u'['))
            e.prepend(u'[');
        if (!e.endsWith(u']'))
            e.append(u']');
        return e;
    }
    case opMascara: return RegraDaEdicao(edtMacro, opMascara);
    case opConta: return RegraDaEdicao(edtConta, opConta);
    default: return {};
    }
}

bool TContabilizacao::ValidarRegra()
{
    if (OpcaoEscolhida() < 0)
        return true;
    const QString regra = RegraEscolhida();
    if (OpcaoEscolhida() == opExpressao) {
        try {
            // every variable bound to the text "X": a rule must give an account, a text
            if (regra.isEmpty() || ValidarExpressaoComVariaveis(regra, variaveis_) != 256)
                throw EErro(QStringLiteral("Expressão não é válida"));
        } catch (const EErro &e) {
            MostrarExcecaoPadrao(e);
            return false;
        } catch (const std::exception &e) {
            MostrarExcecaoPadrao(e);
            return false;
        }
    }
    if (campo_) {
        db::Dataset &d = campo_->dataset();
        if (d.state() != db::DatasetState::Edit && d.state() != db::DatasetState::Insert)
            d.edit();
        campo_->setAsString(regra);
    }
    return true;
}

bool EditarRegraDeContabilizacao(db::Field &campo, const std::function<void(TContabilizacao &)> &preparar, QWidget *dono)
{
    TContabilizacao dialogo(dono);
    dialogo.CarregarRegra(&campo);
    if (preparar)
        preparar(dialogo);
    while (ui::runModal(&dialogo) == int(ui::ModalResult::Ok))
        if (dialogo.ValidarRegra())
            return true;
    return false;
}

const std::vector<TRegraDoHost> &RegrasDosHosts()
{
    static const char *kCentro = "pelo código contábil do Centro de Custo";
    static const char *kCategoria = "pelo código contábil da categoria";
    // the forms each host offers are those the engine's table gives the column it edits
    const auto host = [](const char *nome, const char *tabela, const char *coluna, const char *texto,
                         std::vector<std::pair<const char *, const char *>> variaveis) {
        const ctb::TColunaDeRegra &c = ctb::ColunaDeRegra(tabela, coluna);
        return TRegraDoHost{nome, c.fixa, c.mascara, c.expressao, texto, std::move(variaveis)};
    };
    static const std::vector<TRegraDoHost> hosts{
        host("TEdicaoCadastro", "CLIENTE", "CODCTA", kCentro, {}),
        host("TEdicaoCategoria", "EVENTO", "CODCTA", kCentro,
             {{"CentroCusto", "Código do Centro de Custo"}, {"Código", "Código contábil do Centro de Custo"}}),
        host("TEdicaoContaCorrente", "CONTA", "CODCTA", nullptr, {}),
        host("TEdicaoProduto", "REF,BENS", "Contabilização", kCategoria, {{"Categoria", "Código da categoria"}, {"Código", "Código contábil da categoria"}}),
        host("TEdicaoBens", "BENS", "Contabilização", kCategoria, {{"Categoria", "Código da categoria"}, {"Código", "Código contábil da categoria"}}),
        host("TOpcoesSF", "PEMPRESA,PARFN", "CtbDescDup", nullptr, {}),
    };
    return hosts;
}

const TRegraDoHost &RegraDoHost(const char *host)
{
    for (const TRegraDoHost &h : RegrasDosHosts())
        if (qstrcmp(h.Host, host) == 0)
            return h;
    throw EErro(QStringLiteral("Janela sem regra de contabilização: %1").arg(QString::fromLatin1(host)));
}

bool EditarRegraDeContabilizacao(db::Field &campo, const TRegraDoHost &host, QWidget *dono)
{
    return EditarRegraDeContabilizacao(
        campo,
        [&host](TContabilizacao &d) {
            if (host.TextoMascara)
                d.DefinirTextoMascara(QString::fromUtf8(host.TextoMascara));
            for (const auto &[nome, descricao] : host.Variaveis)
                d.AdicionarVariavel(QString::fromUtf8(nome), QString::fromUtf8(descricao));
            const bool oferecidas[] = {host.Conta, host.Mascara, host.Expressao};
            for (int i = 0; i < 3; ++i)
                if (!oferecidas[i])
                    d.DesabilitarOpcao(i);
        },
        dono);
}
