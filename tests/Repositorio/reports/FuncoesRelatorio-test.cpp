#include "Repositorio/core/ValorPorExtenso.h"
#include "Repositorio/reports/FuncoesRelatorio.h"
#include "Repositorio/reports/ListagemGenerica.h"
#include "Repositorio/reports/ServicosRelatorio.h"
#include "Repositorio/reports/RelatorioFrp3.h"
#include "Repositorio/script/Compilador.h"
#include "support/ModuloConectado.h"

#include "platform/report/Expression.h"
#include "platform/report/Functions.h"
#include "platform/ui/Modal.h"

#include <QListWidget>
#include <QLocale>
#include <gtest/gtest.h>

namespace {

class FuncoesDoRelatorio : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        antes_ = QLocale();
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    }
    void TearDown() override
    {
        QLocale::setDefault(antes_);
        ModuloConectado::TearDown();
    }
    QLocale antes_;
};

TEST_F(FuncoesDoRelatorio, ChamadasPeloCompiladorDeExpressoes)
{
    RegistrarFuncoesDeRelatorio();
    TCompilador c;
    c.DefinirVariavel(QStringLiteral("Saldo"), -10);
    EXPECT_EQ(c.Calcular(QStringLiteral("[CONTABIL(Saldo, 'D')]")), QStringLiteral("10,00 CR*"));
    EXPECT_EQ(c.Calcular(QStringLiteral("NUMERO(Saldo*-1, -1, 2)")), QStringLiteral("10,00"));
}

TEST_F(FuncoesDoRelatorio, ChamadasPelasExpressoesDoRelatorio)
{
    RegistrarFuncoesDeRelatorio();
    report::MapResolver nomes;
    auto valor = [&](const char *expressao) { return report::evaluate(QString::fromUtf8(expressao), nomes); };
    struct Caso {
        const char *expressao;
        QVariant esperado;
    };
    const Caso casos[] = {
        {"NUMERO(-1234.567, -1, 2)", QStringLiteral("-1.234,57")},
        {"Numero(1234.5, 15, 2)", QStringLiteral("1.234,50")},
        {"NUMERO(1234567, 3, 0)", QStringLiteral("1,23E+06")},
        {"MoedaRound(2.675, 0)", 2.68},
        {"MOEDAROUND(2.679, 1)", 2.67},
        {"CONTABIL(-10, 'D')", QStringLiteral("10,00 CR*")},
        {"Contabil(0, 'C')", QStringLiteral("0,00 ")},
        {"TRUNCAR(1.239, 2)", 1.23},
        {"EXTENSO(21003, 256, 0)", ExtensoMoeda(21003, 256, 0)},
        {"EXTENSOBASE(21003, 256, 0)", ExtensoNumero(21003, 256, 0)},
        {"ObterOperador()", ModuloDados->ObterNomeOperador()},
        {"NUMERO(1.25, 1000000000000, -1000000000000)", QStringLiteral("1")},
    };
    for (const Caso &c : casos) {
        const QVariant v = valor(c.expressao);
        if (c.esperado.typeId() == QMetaType::Double)
            EXPECT_NEAR(report::toNumber(v), c.esperado.toDouble(), 1e-9) << c.expressao;
        else
            EXPECT_EQ(v.toString(), c.esperado.toString()) << c.expressao;
    }
    const report::FunctionInfo *numero = report::globalFunctions().find(QStringLiteral("numero"));
    ASSERT_TRUE(numero);
    EXPECT_EQ(numero->category, QStringLiteral("Financeira"));
    EXPECT_EQ(report::globalFunctions().find(QStringLiteral("EXTENSOBASE"))->category, QStringLiteral("Financeira"));
    EXPECT_EQ(report::globalFunctions().find(QStringLiteral("ObterOperador"))->category, QStringLiteral("Outro"));
    EXPECT_THROW(valor("NUMERO(1, 2)"), report::ExpressionError);
}

TEST_F(FuncoesDoRelatorio, ListasDasJanelasSaemPelaListagemGenerica)
{
    RegistrarRelatorios();
    Criar(QStringLiteral("INSERT INTO COR (Código, Descrição) VALUES ('AZ', 'Azul'), ('VE', 'Verde');"));
    db::Dataset cores(QStringLiteral("Cores"));
    cores.setConnection(&ModuloDados->Empresa);
    cores.setSql(QStringLiteral("SELECT Descrição AS Nome FROM COR"));
    cores.open();
    QStringList vistas;
    int linhas = -1;
    ui::ScopedModalRunner modal([&](QWidget *janela) {
        auto *relatorio = qobject_cast<TRelatorioFrp3 *>(janela);
        EXPECT_TRUE(relatorio);
        if (relatorio) {
            vistas << relatorio->windowTitle();
            linhas = relatorio->Campos.recordCount();
            EXPECT_EQ(relatorio->lbxSim->item(0)->text(), QStringLiteral("Nome"));
        }
        return 0;
    });
    ImprimirLista(QStringLiteral("Cores: todas"), cores);
    EXPECT_EQ(vistas, QStringList{"Cores: todas"});
    EXPECT_EQ(linhas, 2);
    EXPECT_TRUE(presenter.texts().isEmpty()) << presenter.texts().join(u'\n').toStdString();
}

}
