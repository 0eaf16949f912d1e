// The redesign text of a panel: written from the inspector's properties of each child, read
// back line by line by the property applier, and the tab order renumbered by place.
#include "RedesenhoFixture.h"

#include "Repositorio/core/Texto.h"
#include "Repositorio/forms/controles/DBChave.h"
#include "Repositorio/forms/controles/DBDataHora.h"
#include "Repositorio/forms/controles/DBEdicao.h"
#include "Repositorio/forms/controles/DBEdicaoPesquisa.h"
#include "Repositorio/forms/janela/DesenharPainel.h"
#include "Repositorio/forms/controles/Edicao.h"
#include "platform/ui/DatasetGrid.h"
#include "platform/ui/Properties.h"
#include "platform/ui/ScrollBox.h"

#include <QApplication>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <functional>

namespace {

using RedesenhoTest = RedesenhoFixture;

QStringList Nomes(const QStringList &entradas)
{
    QStringList nomes;
    for (const QString &e : entradas)
        if (!e.startsWith(u'['))
            nomes.append(e.left(e.indexOf(u'=')));
    return nomes;
}

QString Inverter(const QString &booleano)
{
    return booleano == u"true" ? QStringLiteral("false") : QStringLiteral("true");
}

// What an administrator might change of every line the designer shows.
QString Alterado(const QString &nome, const QString &valor)
{
    if (nome == u"Left")
        return QString::number(valor.toInt() + 5);
    if (nome == u"Top")
        return QString::number(valor.toInt() + 7);
    if (nome == u"Width")
        return QStringLiteral("130");
    if (nome == u"Height")
        return QStringLiteral("30");
    if (nome == u"Caption")
        return QStringLiteral("Título, novo");
    if (nome == u"Hint")
        return QStringLiteral("Dica \"nova\" do campo");
    if (nome == u"Constraints.MaxHeight")
        return QStringLiteral("200");
    if (nome == u"Constraints.MaxWidth")
        return QStringLiteral("300");
    if (nome == u"Constraints.MinHeight")
        return QStringLiteral("5");
    if (nome == u"Constraints.MinWidth")
        return QStringLiteral("6");
    EXPECT_TRUE(valor == u"true" || valor == u"false") << nome.toStdString() << "=" << valor.toStdString();
    return Inverter(valor);
}

TEST_F(RedesenhoTest, CadaClasseDoDesenhoVoltaComoFoiEscrita)
{
    struct Caso {
        const char *classe;
        std::function<QWidget *(QWidget *)> criar;
        QStringList proprias;   // lines this class must give beyond the common ones
    };
    const QString legenda = QStringLiteral("Caption");
    const Caso casos[] = {
        {"TLabel", [](QWidget *p) { return new QLabel(QStringLiteral("Cliente"), p); }, {legenda}},
        {"TDBEdicao", [](QWidget *p) { return new TDBEdicao(p); }, {}},
        {"TEdicao", [](QWidget *p) { return new TEdicao(p); }, {}},
        {"TDBChave", [](QWidget *p) { return new TDBChave(p); }, {}},
        {"TDBDataHora", [](QWidget *p) { return new TDBDataHora(p); }, {}},
        {"TDBEdicaoPesquisa", [](QWidget *p) { return new TDBEdicaoPesquisa(p); }, {}},
        {"TDBCheckBox", [](QWidget *p) { return ComoClasse(new CaixaDeDados(QStringLiteral("Ativo"), p), "TDBCheckBox"); },
         {legenda}},
        {"TCheckBox", [](QWidget *p) { return new QCheckBox(QStringLiteral("Ativo"), p); }, {legenda}},
        {"TwwDBComboBox", [](QWidget *p) { return ComoClasse(new ComboDeDados(p), "TwwDBComboBox"); },
         {QStringLiteral("AutoDropDown"), QStringLiteral("ShowMatchText")}},
        {"TDBMemo", [](QWidget *p) { return ComoClasse(new QPlainTextEdit(p), "TDBMemo"); }, {}},
        {"TDBImage", [](QWidget *p) { return ComoClasse(new ImagemDeDados(p), "TDBImage"); }, {QStringLiteral("Stretch")}},
        {"TwwDBSpinEdit", [](QWidget *p) { return ComoClasse(new QSpinBox(p), "TwwDBSpinEdit"); }, {}},
        {"TJvCalcEdit", [](QWidget *p) { return ComoClasse(new QDoubleSpinBox(p), "TJvCalcEdit"); }, {}},
        {"TPanel", [](QWidget *p) { return ComoClasse(new QFrame(p), "TPanel"); }, {legenda}},
        {"TScrollBox", [](QWidget *p) { return new ui::ScrollBox(p); }, {}},
    };
    const QStringList comuns{QStringLiteral("Visible"),        QStringLiteral("Left"),
                             QStringLiteral("Top"),            QStringLiteral("Width"),
                             QStringLiteral("Height"),         QStringLiteral("Anchors.akLeft"),
                             QStringLiteral("Anchors.akTop"),  QStringLiteral("Anchors.akRight"),
                             QStringLiteral("Anchors.akBottom"), QStringLiteral("Constraints.MaxHeight"),
                             QStringLiteral("Constraints.MaxWidth"), QStringLiteral("Constraints.MinHeight"),
                             QStringLiteral("Constraints.MinWidth"), QStringLiteral("Hint")};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.classe);
        QWidget *controle = Colocar(c.criar(painel), "ctlCampo", {10, 20, 100, 24});
        ASSERT_EQ(ui::vclClassName(controle), QLatin1String(c.classe));
        EXPECT_TRUE(ClasseRedesenhavel(controle));

        const QStringList escritas = LerCommaText(ObterFonteDeRedesenho(painel));
        ASSERT_FALSE(escritas.isEmpty());
        EXPECT_EQ(escritas.first(), QStringLiteral("[ctlCampo]"));
        const QStringList nomes = Nomes(escritas);
        for (const QString &n : comuns + c.proprias)
            EXPECT_TRUE(nomes.contains(n)) << n.toStdString();
        EXPECT_EQ(nomes.contains(legenda), c.proprias.contains(legenda));
        for (const char *nunca : {"TabOrder", "ReadOnly", "ValueChecked", "Anchors", "Constraints", "Name"})
            EXPECT_FALSE(nomes.contains(QLatin1String(nunca))) << nunca;

        QStringList alteradas{escritas.first()};
        for (qsizetype i = 1; i < escritas.size(); ++i) {
            const qsizetype igual = escritas[i].indexOf(u'=');
            const QString nome = escritas[i].left(igual);
            alteradas.append(nome + u'=' + Alterado(nome, escritas[i].mid(igual + 1)));
        }
        const QString texto = MontarCommaText(alteradas);
        AplicarRedesenho(painel, texto);
        EXPECT_EQ(ObterFonteDeRedesenho(painel), texto);
        EXPECT_EQ(ui::bounds(controle), QRect(15, 27, 130, 30));
        EXPECT_FALSE(ui::isControlVisible(controle));
        EXPECT_EQ(controle->toolTip(), QStringLiteral("Dica \"nova\" do campo"));
        delete controle;
    }
}

TEST_F(RedesenhoTest, UmValorQueNaoEhInteiroLevantaEParaNaSuaLinha)
{
    auto *edicao = Colocar(new TDBEdicao(painel), "edtCliente", {8, 8, 100, 21});
    const QString texto = QStringLiteral("[edtCliente],Left=30,Width=abc,Top=50");
    try {
        AplicarRedesenho(painel, texto);
        FAIL() << "Width=abc was taken";
    } catch (const ui::PropertyValueError &e) {
        EXPECT_EQ(e.property(), QStringLiteral("Width"));
        EXPECT_EQ(e.value(), QStringLiteral("abc"));
        const std::string mensagem = e.what();
        EXPECT_NE(mensagem.find("Width"), std::string::npos) << mensagem;
        EXPECT_NE(mensagem.find("abc"), std::string::npos) << mensagem;
    }
    EXPECT_EQ(ui::bounds(edicao), QRect(30, 8, 100, 21));

    // Every integer line, a limit included; an empty or fractional value is no integer.
    for (const char *linha : {"Top=", "Height=1.5", "Left=dez", "Constraints.MaxWidth=x", "TabOrder=um"}) {
        SCOPED_TRACE(linha);
        EXPECT_THROW(TDesenharPainel::AplicarPropriedades(edicao, QString::fromLatin1(linha).section(u'=', 0, 0),
                                                          QString::fromLatin1(linha).section(u'=', 1)),
                     ui::PropertyValueError);
    }
    // Lines a class does not take are not read at all, whatever their value.
    auto *rotulo = Colocar(new QLabel(painel), "lblCliente", {8, 40, 60, 13});
    EXPECT_NO_THROW(TDesenharPainel::AplicarPropriedades(rotulo, QStringLiteral("TabOrder"), QStringLiteral("abc")));
}

TEST_F(RedesenhoTest, SoTrueEhVerdadeiro)
{
    auto *edicao = Colocar(new TDBEdicao(painel), "edtCliente", {8, 8, 100, 21});
    const std::pair<const char *, bool> valores[] = {
        {"true", true}, {"True", false}, {"TRUE", false}, {"1", false}, {"yes", false}, {"", false}, {" true", false},
    };
    for (const auto &[valor, verdadeiro] : valores) {
        SCOPED_TRACE(valor);
        ui::setControlVisible(edicao, !verdadeiro);
        ui::setAnchors(edicao, verdadeiro ? ui::Anchors(ui::akLeft) : ui::Anchors(ui::akLeft | ui::akRight));
        edicao->setReadOnly(!verdadeiro);
        const QString v = QString::fromLatin1(valor);
        AplicarRedesenho(painel, MontarCommaText({QStringLiteral("[edtCliente]"), QStringLiteral("Visible=") + v,
                                                  QStringLiteral("Anchors.akRight=") + v}));
        TDesenharPainel::AplicarPropriedades(edicao, QStringLiteral("ReadOnly"), v);
        EXPECT_EQ(ui::isControlVisible(edicao), verdadeiro);
        EXPECT_EQ(bool(ui::anchors(edicao) & ui::akRight), verdadeiro);
        EXPECT_EQ(edicao->isReadOnly(), verdadeiro);
    }
}

TEST_F(RedesenhoTest, NomesExatosENomesDesconhecidosSaoIgnorados)
{
    auto *rotulo = Colocar(new QLabel(QStringLiteral("Cliente"), painel), "lblCliente", {8, 8, 60, 13});
    auto *edicao = Colocar(new TDBEdicao(painel), "edtCliente", {80, 8, 100, 21});
    auto *botao = Colocar(new QPushButton(QStringLiteral("Ok"), painel), "btnOk", {200, 8, 75, 25});
    const QString cor = *ui::readProperty(rotulo, QStringLiteral("Color"));
    const QStringList entradas{
        QStringLiteral("Left=1"),                 // before any header
        QStringLiteral("[lblCliente]"),
        QStringLiteral("left=2"),                 // names are exact
        QStringLiteral("VISIBLE=false"),
        QStringLiteral("Cor=clRed"),              // no such property
        QStringLiteral("Color=clRed"),            // one the designer never sets
        QStringLiteral("TabOrder=5"),             // a label has no tab order
        QStringLiteral("semigual"),
        QStringLiteral("=3"),
        QStringLiteral("Caption=Cliente:"),
        QStringLiteral("[EDTCLIENTE]"),           // no child of that name: skipped to the next header
        QStringLiteral("Top=99"),
        QStringLiteral("[edtCliente]"),
        QStringLiteral("Caption=Nome"),           // an edit has no caption
        QStringLiteral("Text=Nome"),
        QStringLiteral("Top=30"),
        QStringLiteral("[btnOk]"),
        QStringLiteral("Hint=Confirma"),          // a button takes only place, size, visibility and tab order
        QStringLiteral("Top=10"),
        QStringLiteral("TabOrder=3"),
    };
    AplicarRedesenho(painel, MontarCommaText(entradas));
    EXPECT_EQ(ui::bounds(rotulo), QRect(8, 8, 60, 13));
    EXPECT_TRUE(ui::isControlVisible(rotulo));
    EXPECT_EQ(*ui::readProperty(rotulo, QStringLiteral("Color")), cor);
    EXPECT_EQ(rotulo->text(), QStringLiteral("Cliente:"));
    EXPECT_EQ(ui::bounds(edicao), QRect(80, 30, 100, 21));
    EXPECT_TRUE(edicao->text().isEmpty());
    EXPECT_EQ(ui::bounds(botao), QRect(200, 10, 75, 25));
    EXPECT_TRUE(botao->toolTip().isEmpty());
    // Clamped to the last place among the two windowed children.
    EXPECT_EQ(ui::tabOrder(botao), 1);
}

TEST_F(RedesenhoTest, ControlesOcultosEscrevemESeguemVisible)
{
    auto *oculto = Colocar(new TDBEdicao(painel), "edtOculto", {8, 8, 100, 21});
    auto *visivel = Colocar(new QLabel(QStringLiteral("x"), painel), "lblVisivel", {8, 40, 60, 13});
    ui::setControlVisible(oculto, false);
    const QString texto = ObterFonteDeRedesenho(painel);
    const QStringList entradas = LerCommaText(texto);
    EXPECT_EQ(entradas.at(entradas.indexOf(QStringLiteral("[edtOculto]")) + 1), QStringLiteral("Visible=false"));
    EXPECT_EQ(entradas.at(entradas.indexOf(QStringLiteral("[lblVisivel]")) + 1), QStringLiteral("Visible=true"));

    ui::setControlVisible(oculto, true);
    ui::setControlVisible(visivel, false);
    AplicarRedesenho(painel, texto);
    EXPECT_FALSE(ui::isControlVisible(oculto));
    EXPECT_TRUE(ui::isControlVisible(visivel));
    // The hidden one is written like the others, its place kept.
    EXPECT_EQ(ui::bounds(oculto), QRect(8, 8, 100, 21));
}

TEST_F(RedesenhoTest, AncorasELimitesMudamUmLadoOuUmLimitePorLinha)
{
    auto *edicao = Colocar(new TDBEdicao(painel), "edtCliente", {8, 8, 100, 21});
    ui::setAnchors(edicao, ui::akLeft | ui::akTop | ui::akBottom);
    ui::setConstraints(edicao, {10, 5, 400, 60});
    AplicarRedesenho(painel, QStringLiteral("[edtCliente],Anchors.akRight=true,Anchors.akLeft=false,"
                                            "Constraints.MaxWidth=250,Anchors.akRight=true"));
    EXPECT_EQ(ui::anchors(edicao), ui::akTop | ui::akRight | ui::akBottom);
    EXPECT_EQ(ui::constraints(edicao), (ui::Constraints{10, 5, 250, 60}));

    const QStringList escritas = LerCommaText(ObterFonteDeRedesenho(painel));
    for (const char *linha : {"Anchors.akLeft=false", "Anchors.akTop=true", "Anchors.akRight=true", "Anchors.akBottom=true",
                              "Constraints.MaxHeight=60", "Constraints.MaxWidth=250", "Constraints.MinHeight=5",
                              "Constraints.MinWidth=10"})
        EXPECT_TRUE(escritas.contains(QLatin1String(linha))) << linha;
}

TEST_F(RedesenhoTest, CaixaRoladaEhEscritaSemRolagemEVoltaAoTopo)
{
    auto *caixa = Colocar(new ui::ScrollBox(painel), "sbxDados", {0, 0, 300, 200});
    auto *edicao = new TDBEdicao;
    ui::setParentControl(edicao, caixa);
    Colocar(edicao, "edtBaixo", {10, 500, 100, 21});
    caixa->updateRange();
    QApplication::processEvents();
    caixa->verticalScrollBar()->setValue(120);
    ASSERT_EQ(caixa->verticalScrollBar()->value(), 120);
    ASSERT_EQ(ui::bounds(edicao).top(), 380);

    const QString texto = ObterFonteDeRedesenho(caixa);
    EXPECT_TRUE(LerCommaText(texto).contains(QStringLiteral("Top=500"))) << texto.toStdString();

    AplicarRedesenho(caixa, texto);
    EXPECT_EQ(caixa->verticalScrollBar()->value(), 0);
    EXPECT_EQ(ui::bounds(edicao).top(), 500);
}

TEST_F(RedesenhoTest, OTextoDaSuperficieSoTemAsCopiasQueOPainelTem)
{
    Colocar(new QLabel(QStringLiteral("Cliente"), painel), "lblCliente", {8, 8, 60, 13});
    Colocar(new TDBEdicao(painel), "edtCliente", {80, 8, 100, 21});
    QWidget superficie;
    Colocar(new QLabel(QStringLiteral("Nome"), &superficie), "lblCliente", {8, 30, 60, 13});
    Colocar(new TDBEdicao(&superficie), "edtNovo", {80, 30, 100, 21});
    Colocar(new TDBEdicao(&superficie), "EDTCLIENTE", {80, 50, 100, 21});
    const QStringList entradas = LerCommaText(TDesenharPainel::MontarTextoDeRedesenho(&superficie, painel));
    EXPECT_EQ(entradas.filter(QStringLiteral("[")), QStringList{QStringLiteral("[lblCliente]")});
    EXPECT_TRUE(entradas.contains(QStringLiteral("Top=30")));
    EXPECT_TRUE(entradas.contains(QStringLiteral("Caption=Nome")));
}

TEST_F(RedesenhoTest, SoPaineisDeClassesDoDesenhoPodemSerRedesenhados)
{
    EXPECT_TRUE(PainelPodeSerRedesenhado(painel));
    Colocar(new QLabel(painel), "lblCliente", {8, 8, 60, 13});
    Colocar(new TDBEdicao(painel), "edtCliente", {80, 8, 100, 21});
    EXPECT_TRUE(PainelPodeSerRedesenhado(painel));
    auto *comum = Colocar(new QLineEdit(painel), "edtComum", {80, 40, 100, 21});
    EXPECT_FALSE(PainelPodeSerRedesenhado(painel));
    delete comum;
    Colocar(new QPushButton(painel), "btnOk", {80, 40, 75, 25});
    EXPECT_FALSE(PainelPodeSerRedesenhado(painel));
}

TEST_F(RedesenhoTest, TabulacaoSegueOsLugaresComAChavePrimeiro)
{
    auto *a = Colocar(new TDBEdicao(painel), "edtA", {50, 10, 40, 21});
    auto *b = Colocar(new TDBEdicao(painel), "edtB", {5, 10, 40, 21});
    auto *c = Colocar(new TDBEdicao(painel), "edtC", {0, 40, 40, 21});
    auto *rotulo = Colocar(new QLabel(painel), "lblA", {0, 0, 40, 13});
    auto *oculto = Colocar(new TDBEdicao(painel), "edtOculto", {0, 0, 40, 21});
    ui::setControlVisible(oculto, false);
    auto *sub = Colocar(ComoClasse(new QFrame(painel), "TPanel"), "pnlSub", {0, 100, 300, 100});
    auto *d = Colocar(new TDBEdicao(sub), "edtD", {100, 5, 40, 21});
    auto *e = Colocar(new TDBEdicao(sub), "edtE", {10, 5, 40, 21});
    auto *acima = Colocar(new TDBEdicao(painel), "edtAcima", {200, -5, 40, 21});
    for (QWidget *w : std::initializer_list<QWidget *>{a, b, c, oculto, sub, acima})
        ui::setTabOrder(w, 0);
    ui::setTabOrder(d, 0);

    OrdenarTabulacao(painel);
    // A negative top sorts before every other; the hidden one keeps no place of its own.
    EXPECT_EQ(ui::tabOrder(acima), 0);
    EXPECT_LT(ui::tabOrder(b), ui::tabOrder(a));
    EXPECT_LT(ui::tabOrder(a), ui::tabOrder(c));
    EXPECT_LT(ui::tabOrder(c), ui::tabOrder(sub));
    EXPECT_EQ(ui::tabOrder(e), 0);
    EXPECT_EQ(ui::tabOrder(d), 1);
    EXPECT_EQ(ui::tabOrder(rotulo), -1);

    auto *chave = Colocar(new TDBChave(painel), "edtChave", {0, 300, 40, 21});
    OrdenarTabulacao(painel);
    EXPECT_EQ(ui::tabOrder(chave), 0);
    EXPECT_EQ(ui::tabOrder(acima), 1);
    EXPECT_LT(ui::tabOrder(b), ui::tabOrder(a));
    EXPECT_LT(ui::tabOrder(a), ui::tabOrder(c));

    // A grid keeps its own order.
    auto *grade = Colocar(new ui::DatasetGrid(painel), "grdItens", {0, 400, 300, 100});
    auto *g1 = Colocar(new TDBEdicao(grade), "edtG1", {50, 0, 40, 21});
    auto *g2 = Colocar(new TDBEdicao(grade), "edtG2", {0, 0, 40, 21});
    const int antes1 = ui::tabOrder(g1), antes2 = ui::tabOrder(g2);
    OrdenarTabulacao(painel);
    EXPECT_EQ(ui::tabOrder(g1), antes1);
    EXPECT_EQ(ui::tabOrder(g2), antes2);
}

}
