#include "Repositorio/core/ValorPorExtenso.h"
#include "Repositorio/reports/DigitoDoBanco.h"
#include "Repositorio/reports/FuncFR3_QVR.h"
#include "Repositorio/reports/VisualizacaoDeRelatorio.h"
#include "support/ModuloConectado.h"

#include "platform/report/Expression.h"
#include "platform/report/Functions.h"
#include "platform/report/Page.h"
#include "platform/report/Report.h"

#include <QLocale>
#include <gtest/gtest.h>
#include <optional>

namespace {

class FuncoesFr3 : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        antes_ = QLocale();
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    }
    void TearDown() override
    {
        DefinirCalculoDoDigitoDoBanco({});
        QLocale::setDefault(antes_);
        ModuloConectado::TearDown();
    }

    // An expression evaluated against one function table, as a report's own.
    static QVariant valor(const report::FunctionTable &tabela, const QString &expressao)
    {
        struct R : report::MapResolver {
            const report::FunctionTable *t = nullptr;
            const report::FunctionTable &functions() const override { return *t; }
        } r;
        r.t = &tabela;
        return report::evaluate(expressao, r);
    }
    QLocale antes_;
};

TEST_F(FuncoesFr3, ResultadosDasOitoFuncoes)
{
    // The banks' rules are the banking module's; here a stand-in shows what reaches it.
    DefinirCalculoDoDigitoDoBanco(
        [](int banco, const QString &numero) { return QStringLiteral("%1:%2").arg(banco).arg(numero); });
    report::Report relatorio;
    TFuncFR3_QVR funcoes(relatorio.functions());
    struct Caso {
        const char *expressao;
        QVariant esperado;
    };
    const Caso casos[] = {
        {"Numero(-1234.567, -1, 2)", QStringLiteral("-1.234,57")},
        {"Numero(1234.5, 15, 2)", QStringLiteral("1.234,50")},
        {"MoedaRound(2.675, 0)", 2.68},
        {"MoedaRound(2.679, 1)", 2.67},
        {"MoedaRound(2.679, 5)", 2.67},
        {"Contabil(-10, 'D')", QStringLiteral("10,00 CR*")},
        {"Contabil(10, 'C')", QStringLiteral("10,00 DB*")},
        {"Contabil(0, 'C')", QStringLiteral("0,00 ")},
        {"Truncar(-1.239, 2)", -1.23},
        {"Truncar(1.239, -1)", 1.239},
        {"Extenso(21003.5, 256, 0)", ExtensoMoeda(21003.5, 256, 0)},
        {"ExtensoBase(21003, 256, 0)", ExtensoNumero(21003, 256, 0)},
        {"CalcularDigitoDoBanco(237, '123')", QStringLiteral("237:123")},
        {"calculardigitodobanco(1.9, 45)", QStringLiteral("1:45")},
        {"ObterOperador()", ModuloDados->ObterNomeOperador()},
        {"Numero(1.25, 1000000000000, -1000000000000)", QStringLiteral("1")},
    };
    for (const Caso &c : casos) {
        const QVariant v = valor(relatorio.functions(), QString::fromUtf8(c.expressao));
        if (c.esperado.typeId() == QMetaType::Double)
            EXPECT_NEAR(report::toNumber(v), c.esperado.toDouble(), 1e-9) << c.expressao;
        else
            EXPECT_EQ(v.toString(), c.esperado.toString()) << c.expressao;
    }
    EXPECT_FALSE(ModuloDados->ObterNomeOperador().isEmpty());
    // Without the banking module no bank has a rule.
    DefinirCalculoDoDigitoDoBanco({});
    EXPECT_EQ(valor(relatorio.functions(), QStringLiteral("CalcularDigitoDoBanco(237, '123')")).toString(), QString());
    // The handler itself answers a name it doesn't know with nothing; a call with too few
    // arguments never reaches it.
    EXPECT_FALSE(funcoes.Despachar(QStringLiteral("PADLEFT"), {1}).isValid());
    EXPECT_THROW(valor(relatorio.functions(), QStringLiteral("Numero(1, 2)")), report::ExpressionError);
}

TEST_F(FuncoesFr3, RegistradasComDeclaracaoCategoriaEDescricao)
{
    report::Report relatorio;
    TFuncFR3_QVR funcoes(relatorio.functions());
    struct Caso {
        const char *nome, *declaracao, *categoria;
        int argumentos;
    };
    const Caso casos[] = {
        {"Numero", "function Numero(Valor: Extended; Tamanho: Integer; Decimais: Integer): String", "Financeira", 3},
        {"ExtensoBase", "function ExtensoBase(Valor: Extended; Tamanho: Integer; Ordem: Integer): String", "Financeira", 3},
        {"Extenso", "function Extenso(Valor: Extended; Tamanho: Integer; Ordem: Integer): String", "Financeira", 3},
        {"Contabil", "function Contabil(Valor: Extended; Natureza: String): String", "Financeira", 2},
        {"Truncar", "function Truncar(Valor: Extended; Decimais: Integer): Extended", "Financeira", 2},
        {"MoedaRound", "function MoedaRound(Valor: Extended; Truncar: Integer): Extended", "Financeira", 2},
        {"CalcularDigitoDoBanco", "function CalcularDigitoDoBanco(Banco: Integer; Numero: String): String", "Financeira", 2},
        {"ObterOperador", "function ObterOperador(): String", "Outro", 0},
    };
    ASSERT_EQ(TFuncFR3_QVR::Funcoes().size(), std::size(casos));
    for (size_t i = 0; i < std::size(casos); ++i) {
        const Caso &c = casos[i];
        EXPECT_EQ(TFuncFR3_QVR::Funcoes()[int(i)].Nome, QString::fromUtf8(c.nome)) << "ordem " << i;
        const report::FunctionInfo *f = relatorio.functions().find(QString::fromUtf8(c.nome));
        ASSERT_TRUE(f) << c.nome;
        EXPECT_EQ(f->name, QString::fromUtf8(c.nome));
        EXPECT_EQ(f->declaration, QString::fromUtf8(c.declaracao));
        EXPECT_EQ(f->category, QString::fromUtf8(c.categoria));
        EXPECT_EQ(f->minArgs, c.argumentos) << c.nome;
        EXPECT_EQ(f->maxArgs, c.argumentos) << c.nome;
        EXPECT_FALSE(f->description.isEmpty());
    }
    EXPECT_EQ(relatorio.functions().find(QStringLiteral("Numero"))->description,
              QStringLiteral("Formata um número conforme tamanho e decimais, caso tamanho seja -1 o retorno será sem "
                             "espaços à esquerda"));
    EXPECT_EQ(relatorio.functions().find(QStringLiteral("ObterOperador"))->description,
              QStringLiteral("Retorna o nome do operador corrente"));
}

// Freeing a library takes away its own eight functions and nothing else: another's function of
// one of those names registered after it stays, one it covered comes back, the report's other
// functions and the program's global table are untouched, and another report keeps its own.
TEST_F(FuncoesFr3, LiberarRemoveSoAsSuas)
{
    report::Report relatorio, outro;
    auto meu = [](const char *texto) {
        return [t = QString::fromUtf8(texto)](const QVariantList &) { return QVariant(t); };
    };
    relatorio.functions().add(QStringLiteral("Truncar"), 2, 2, meu("coberta"));
    relatorio.functions().add(QStringLiteral("Dobro"), 1, 1, meu("dobro"));
    const QStringList globais = report::globalFunctions().names();
    const report::FunctionInfo *numeroGlobal = report::globalFunctions().find(QStringLiteral("NUMERO"));
    TFuncFR3_QVR doOutro(outro.functions());
    std::optional<TFuncFR3_QVR> funcoes(std::in_place, relatorio.functions());
    EXPECT_EQ(valor(relatorio.functions(), QStringLiteral("Truncar(1.239, 2)")).toDouble(), 1.23);
    relatorio.functions().add(QStringLiteral("ObterOperador"), 0, 0, meu("posterior"));
    funcoes.reset();

    const report::FunctionTable &t = relatorio.functions();
    EXPECT_EQ(valor(t, QStringLiteral("Truncar(1.239, 2)")).toString(), QStringLiteral("coberta"));
    EXPECT_EQ(valor(t, QStringLiteral("ObterOperador()")).toString(), QStringLiteral("posterior"));
    EXPECT_EQ(valor(t, QStringLiteral("Dobro(1)")).toString(), QStringLiteral("dobro"));
    for (const char *nome : {"ExtensoBase", "Extenso", "MoedaRound", "CalcularDigitoDoBanco"}) {
        const report::FunctionInfo *f = t.find(QString::fromUtf8(nome));
        // What is left is the program's global function, if it has one.
        EXPECT_TRUE(!f || f == report::globalFunctions().find(QString::fromUtf8(nome))) << nome;
        EXPECT_TRUE(!f || f->declaration.isEmpty()) << nome;
    }
    EXPECT_EQ(t.find(QStringLiteral("Numero")), numeroGlobal);
    EXPECT_EQ(report::globalFunctions().names(), globais);
    EXPECT_FALSE(outro.functions().find(QStringLiteral("Contabil"))->declaration.isEmpty());
    EXPECT_EQ(valor(outro.functions(), QStringLiteral("Contabil(-10, 'D')")).toString(), QStringLiteral("10,00 CR*"));
}

// Two libraries on one table, freed in either order: the one left answers, and once both are
// gone none of their functions remains.
TEST_F(FuncoesFr3, DuasBibliotecasNaMesmaTabela)
{
    report::Report relatorio;
    const report::FunctionTable &t = relatorio.functions();
    auto deBiblioteca = [&](const char *nome) {
        const report::FunctionInfo *f = t.find(QString::fromUtf8(nome));
        return f && !f->declaration.isEmpty();
    };
    for (bool primeiraAntes : {true, false}) {
        auto primeira = std::make_unique<TFuncFR3_QVR>(relatorio.functions());
        auto segunda = std::make_unique<TFuncFR3_QVR>(relatorio.functions());
        if (primeiraAntes) {
            primeira.reset();
            EXPECT_EQ(valor(t, QStringLiteral("Contabil(-10, 'D')")).toString(), QStringLiteral("10,00 CR*"));
            segunda.reset();
        } else {
            segunda.reset();
            EXPECT_EQ(valor(t, QStringLiteral("Contabil(-10, 'D')")).toString(), QStringLiteral("10,00 CR*"));
            EXPECT_TRUE(deBiblioteca("Contabil"));
            primeira.reset();
        }
        for (const TFuncFR3_QVR::TFuncao &f : TFuncFR3_QVR::Funcoes()) {
            EXPECT_FALSE(deBiblioteca(f.Nome.toUtf8().constData())) << f.Nome.toStdString() << primeiraAntes;
        }
    }
}

// A data form keeps the functions on its report: memos over a real query print them.
TEST_F(FuncoesFr3, NumMemoDoRelatorioSobreUmaConsulta)
{
    Criar(QStringLiteral("CREATE TABLE Saldo(Conta VARCHAR(10), Valor FLOAT, Natureza CHAR(1));"
                         "INSERT INTO Saldo VALUES ('1.1', -1234.567, 'D'), ('2.1', 2.679, 'C');"));
    TVisualizacaoDeRelatorio tela;
    ASSERT_TRUE(tela.Relatorio.functions().find(QStringLiteral("Contabil")));
    EXPECT_FALSE(tela.Relatorio.functions().find(QStringLiteral("Contabil"))->declaration.isEmpty());
    tela.Campos.setConnection(&ModuloDados->Empresa);
    tela.Campos.setSql(QStringLiteral("SELECT Conta, Valor, Natureza FROM Saldo ORDER BY Conta"));
    tela.Campos.open();
    report::Page &p = tela.Relatorio.addPage();
    report::Band &dados = p.addBand(report::BandType::MasterData, QStringLiteral("bndDetalhe"), QRectF(36, 100, 684, 14));
    dados.setDataset(QStringLiteral("frpCampos"));
    dados.addMemo(QStringLiteral("memNumero"), QRectF(0, 0, 120, 14), QStringLiteral("[Numero(Campos.\"Valor\", -1, 2)]"));
    dados.addMemo(QStringLiteral("memContabil"), QRectF(130, 0, 120, 14),
                  QStringLiteral("[Contabil(Campos.\"Valor\", Campos.\"Natureza\")]"));
    dados.addMemo(QStringLiteral("memArredondado"), QRectF(260, 0, 120, 14),
                  QStringLiteral("[Numero(MoedaRound(Campos.\"Valor\", 1), -1, 2)]"));
    dados.addMemo(QStringLiteral("memOperador"), QRectF(390, 0, 120, 14), QStringLiteral("[ObterOperador()]"));
    ASSERT_TRUE(tela.Preparar());
    ASSERT_FALSE(tela.Preparado().pages.empty());
    auto textos = [&](const char *nome) {
        QStringList r;
        for (const auto &i : tela.Preparado().pages[0].items)
            if (i.name == QLatin1String(nome))
                r << i.text();
        return r;
    };
    EXPECT_EQ(textos("memNumero"), (QStringList{"-1.234,57", "2,68"}));
    EXPECT_EQ(textos("memContabil"), (QStringList{"1.234,57 CR*", "2,68 DB*"}));
    EXPECT_EQ(textos("memArredondado"), (QStringList{"-1.234,56", "2,67"}));
    EXPECT_EQ(textos("memOperador"), QStringList(2, ModuloDados->ObterNomeOperador()));
}

}
