/*
 * Checks how an event gets its name, caption, Pascal declaration and parameter types from a base
 * name, a control and a signature text, and how a compiler host registers and looks it up. Tables
 * of cases go straight to MontarNomeDoEvento and TEvento, while the last test goes through
 * TCompiladorPascal. The object names set in Controles feed the expected names and captions.
 * Refused input shows up as an exception, which Mensagem turns into text that can be compared.
 */
#include "Repositorio/script/CompiladorPascal.h"
#include "Repositorio/script/Evento.h"

#include "Repositorio/core/Excecoes.h"

#include <QDialog>
#include <QPushButton>
#include <QTableView>
#include <gtest/gtest.h>

namespace {

// An empty result means that f returned normally, so callers read it as "not refused". Something
// thrown that is not a std::exception passes through and fails the test.
QString Mensagem(const std::function<void()> &f)
{
    try {
        f();
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    }
    return {};
}

// janela is declared first because the initializers of the two pointers use it as parent; as their
// parent it also deletes them.
struct Controles {
    QDialog janela;
    QPushButton *botao = new QPushButton(&janela);
    QTableView *grade = new QTableView(&janela);
    Controles()
    {
        janela.setObjectName(QStringLiteral("CadastroDePaises"));
        botao->setObjectName(QStringLiteral("btnGerar"));
        grade->setObjectName(QStringLiteral("grdItens"));
    }
};

TEST(Evento, NomeELegendaPeloControle)
{
    Controles c;
    struct Caso {
        const char *base;
        const char *legenda;
        QObject *controle;
        const char *nome;
        const char *legendaFinal;
    };
    // The window adds nothing to the base name. The button joins with "Em" and the grid directly,
    // both with the first letter of the object name raised: btnGerar gives AoClicarEmBtnGerar. The
    // caption quotes the object name in its own case.
    const Caso casos[] = {
        {"AoCriar", "Ao criar", &c.janela, "AoCriar", "Ao criar"},
        {"AoClicar", "Ao clicar", c.botao, "AoClicarEmBtnGerar", "Ao clicar em 'btnGerar'"},
        {"AoColorir", "Ao colorir", c.grade, "AoColorirGrdItens", "Ao colorir 'grdItens'"},
        {"AoDuploClique", "Ao duplo clique", c.grade, "AoDuploCliqueGrdItens", "Ao duplo clique 'grdItens'"},
    };
    for (const Caso &k : casos) {
        // MontarNomeDoEvento returns the name and rewrites this argument with the final caption,
        // so each case starts from a fresh copy and TEvento below is given the original caption
        // again.
        QString legenda = QString::fromUtf8(k.legenda);
        EXPECT_EQ(MontarNomeDoEvento(QString::fromUtf8(k.base), legenda, k.controle), QString::fromUtf8(k.nome));
        EXPECT_EQ(legenda, QString::fromUtf8(k.legendaFinal));
        const TEvento e(QString::fromUtf8(k.base), k.controle, QString::fromUtf8(k.legenda), QString());
        EXPECT_EQ(e.ObterNome(), QString::fromUtf8(k.nome)) << "registered as fired";
        EXPECT_EQ(e.ObterLegenda(), QString::fromUtf8(k.legendaFinal));
    }
}

TEST(Evento, DeclaracaoETiposDosParametros)
{
    Controles c;
    struct Caso {
        const char *assinatura;
        const char *declaracao;
        std::vector<int> tipos;
    };
    // Commas or blanks separate the Name=Type pairs, and double quotes keep a pair with a blank
    // together. In the declaration var and const move in front of the name, so "Cancelar=var bool"
    // becomes var Cancelar: bool. Type names match in any case but are printed as written. Classes
    // such as TField count as by reference without var, and after var even the unknown type
    // Qualquer is accepted.
    const Caso casos[] = {
        {"", "procedure AoX;", {}},
        {"Solicitante=String", "procedure AoX(Solicitante: String);", {tpTexto}},
        {"Campo=TField,NomeDoCampo=String", "procedure AoX(Campo: TField; NomeDoCampo: String);",
         {tpPorReferencia, tpTexto}},
        {"\"Cancelar=var bool\",\"Gravar=var bool\"", "procedure AoX(var Cancelar: bool; var Gravar: bool);",
         {tpPorReferencia, tpPorReferencia}},
        {"Sender=TGrid,Campo=TField,LinhaSelecionada=bool,Fonte=TFont,Pincel=TBrush",
         "procedure AoX(Sender: TGrid; Campo: TField; LinhaSelecionada: bool; Fonte: TFont; Pincel: TBrush);",
         {tpPorReferencia, tpPorReferencia, tpBooleano, tpPorReferencia, tpPorReferencia}},
        {"A=Integer B=INTEGER,C=int", "procedure AoX(A: Integer; B: INTEGER; C: int);", {tpInteiro, tpInteiro, tpInteiro}},
        {"V=float,D=Double,Q=DateTime", "procedure AoX(V: float; D: Double; Q: DateTime);", {tpReal, tpReal, tpDataHora}},
        {"\"X=const string\",\"Y=var Qualquer\"", "procedure AoX(const X: string; var Y: Qualquer);",
         {tpConstante, tpPorReferencia}},
    };
    for (const Caso &k : casos) {
        const TEvento e(QStringLiteral("AoX"), &c.janela, QStringLiteral("Ao x"), QString::fromUtf8(k.assinatura));
        EXPECT_EQ(e.ObterDeclaracao(), QString::fromUtf8(k.declaracao)) << k.assinatura;
        std::vector<int> tipos;
        for (const auto &p : e.Parametros())
            tipos.push_back(p.tipo);
        EXPECT_EQ(tipos, k.tipos) << k.assinatura;
    }
}

TEST(Evento, AssinaturasRecusadas)
{
    Controles c;
    struct Caso {
        const char *assinatura;
        const char *mensagem;
    };
    // The expected texts are beginnings of messages, compared with startsWith. A parameter without
    // "=" is reported with an empty type.
    const Caso casos[] = {
        {"Valor=real", "Tipo do parâmetro 'real' do evento 'AoX' é inválido"},
        {"Cancelar=var bool", "Tipo do parâmetro 'var' do evento 'AoX' é inválido"}, // unquoted: "var" and "bool"
        {"Nome", "Tipo do parâmetro '' do evento 'AoX' é inválido"},
    };
    for (const Caso &k : casos) {
        const QString m = Mensagem([&] { TEvento(QStringLiteral("AoX"), &c.janela, QString(), QString::fromUtf8(k.assinatura)); });
        EXPECT_TRUE(m.startsWith(QString::fromUtf8(k.mensagem))) << m.toStdString();
    }
    // The list holds P0 to P32, which is 33 entries. mid(1) drops P0 and leaves exactly 32, the
    // largest count accepted, so both sides of the limit are tested.
    QStringList muitos;
    for (int i = 0; i < 33; ++i)
        muitos << QStringLiteral("P%1=int").arg(i);
    EXPECT_EQ(TEvento(QStringLiteral("AoX"), &c.janela, QString(), muitos.mid(1).join(u',')).Parametros().size(), 32u);
    EXPECT_FALSE(Mensagem([&] { TEvento(QStringLiteral("AoX"), &c.janela, QString(), muitos.join(u',')); }).isEmpty())
        << "33 parameters can never be passed";
}

TEST(Evento, RegistroNoCompilador)
{
    Controles c;
    // Declared after c, so it is destroyed while the window it was given still exists.
    TCompiladorPascal compilador(&c.janela);
    compilador.AcrescentarEvento(QStringLiteral("AoCriar"), QStringLiteral("Solicitante=String"), &c.janela,
                                 QStringLiteral("Ao criar"));
    compilador.AcrescentarEvento(QStringLiteral("AoClicar"), QStringLiteral("Sender=TButton"), c.botao,
                                 QStringLiteral("Ao clicar"));
    EXPECT_THROW(compilador.AcrescentarEvento(QStringLiteral("AoX"), QStringLiteral("Valor=real"), &c.janela, QString()),
                 EErro);
    ASSERT_EQ(compilador.Eventos().size(), 2u) << "a refused event is not added";

    // A registered event without a procedure answers false instead of throwing, which lets callers
    // tell it from an unknown name.
    EXPECT_FALSE(compilador.ExecutarEvento(QStringLiteral("AoClicarEmBtnGerar"), nullptr, false))
        << "registered, no procedure yet";
    // AoClicar was the base name passed for the button, yet it is unknown here: lookup goes by the
    // composed name AoClicarEmBtnGerar. The unit name in the message is empty because this host
    // was given no source.
    for (const char *nunca : {"AoClicar", "AoColorirGrdItens", "AoMostrarRegistro"}) {
        EXPECT_EQ(Mensagem([&] { compilador.ExecutarEvento(QString::fromUtf8(nunca), nullptr, false); }),
                  QStringLiteral("Evento '%1' não definido para a unit ''").arg(QString::fromUtf8(nunca)));
    }
}

}
