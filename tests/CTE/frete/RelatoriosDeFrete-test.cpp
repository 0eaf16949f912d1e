// The seven freight reports over one fixture, as a table: each total of freight, ICMS and weight
// equals the sum of the contracted items (one not contracted left out, the informed freight
// counted over the calculated one), a contracting's ICMS counted once, shared by its items, and
// two clients of one name kept apart.
#include "CTE/frete/relatorios/RelatoriosDeFrete.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/forms/controles/CampoDeData.h"
#include "platform/db/Connection.h"
#include "support/ExportacaoDeTexto.h"
#include "support/ModuloConectado.h"

#include "../../Repositorio/reports/ItensPreparados.h"

#include <QLocale>
#include <QRadioButton>
#include <QTemporaryDir>

using testsupport::textos;

namespace {

class RelatoriosDeFrete : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        if (IsSkipped() || HasFatalFailure() || !ModuloDados)
            return;
        for (const char *sql : {
                 "insert into CADASTRO (NUMCAD, NOMECAD, ESTADO) values (100, 'Ana', 'SP'), (101, 'Ana', 'MG'), (500, 'Rápido', 'MG')",
                 "delete from Estados where Estado in ('SP', 'MG')",
                 "insert into Estados (Estado, Nome, ICMS, ICMSI) values ('SP', 'São Paulo', 12, 18), ('MG', 'Minas Gerais', 12, 18)",
             })
            ModuloDados->Geral.execute(QString::fromUtf8(sql));
        for (const char *sql : {
                 "insert into REF (Numref, Codref, Ident, Tipo) values (7, 'P7', 'Cimento', 'G'), (8, 'P8', 'Areia', 'G')",
                 "insert into DOCPAG (NUMINT, Tipo, FORNECEDOR, VALOR, VALORLCTO, ICM, SITPGTO) values "
                 "(900, 'Entrada', 500, 60, 60, 6, 'P'), (901, 'Entrada', 500, 15, 15, null, 'P')",
                 "insert into DOCREC (NUMINT, Tipo, NUMDOC, DATAEMI, DATACOMP, CLIENTE, VALOR, VALORLCTO, SITPGTO) values "
                 "(10, 'Venda', 1, '2026-03-02 00:00:00', '2026-04-01 00:00:00', 100, 1, 1, 'P'), "
                 "(11, 'Venda', 2, '2026-03-03 18:00:00', '2026-04-01 00:00:00', 101, 1, 1, 'P'), "
                 "(12, 'Venda', 3, '2026-03-03 00:00:00', '2026-05-01 00:00:00', 100, 1, 1, 'P')",
                 "insert into DOCRECIT (ID_ITEM, NUMINT, NUMREF, QTDE, VALOR, PesoBruto, FreteCalculado, FreteInformado, [ContrataçãoDeTransporte]) values "
                 "(1, 10, 7, 1, 1, 100, 30, null, 900), (2, 11, 8, 1, 1, 200, 10, 30, 900), (3, 12, 8, 1, 1, null, 15, null, 901), "
                 "(4, 12, 7, 1, 1, 50, 99, null, null)",
             })
            ModuloDados->Empresa.execute(QString::fromUtf8(sql));
    }
    static double Soma(const QStringList &textos)
    {
        const QLocale br(QLocale::Portuguese, QLocale::Brazil);
        double s = 0;
        for (const QString &t : textos)
            s += br.toDouble(t);
        return s;
    }
};

TEST_F(RelatoriosDeFrete, TotaisDosSete)
{
    const struct {
        int grupos;  // group footers (0: the report's one total)
    } esperado[] = {{0}, {0}, {0}, {2}, {2}, {2}, {2}};
    const auto &tipos = frete::RelatoriosDeFrete();
    ASSERT_EQ(tipos.size(), 7u);
    for (std::size_t i = 0; i < tipos.size(); ++i) {
        SCOPED_TRACE(tipos[i]->Titulo);
        TRelatorioDeFrete j(*tipos[i]);
        j.edtDataInicial->setDate(QDate(2026, 3, 2));
        j.edtDataFinal->setDate(QDate(2026, 3, 3));
        std::unique_ptr<TVisualizacaoDeRelatorio> tela(j.Visualizar());
        ASSERT_TRUE(tela);
        const QStringList frete = textos(tela->Preparado(), QStringLiteral("TotFrete"));
        EXPECT_EQ(frete.size(), std::max(1, esperado[i].grupos));
        EXPECT_NEAR(Soma(frete), 30 + 30 + 15, 1e-9);
        EXPECT_NEAR(Soma(textos(tela->Preparado(), QStringLiteral("TotICMS"))), 6, 1e-9);
        EXPECT_NEAR(Soma(textos(tela->Preparado(), QStringLiteral("TotPeso"))), 300, 1e-9);
        EXPECT_NEAR(Soma(textos(tela->Preparado(), QStringLiteral("TotLiquido"))), 75 - 6, 1e-9);
    }
}

TEST_F(RelatoriosDeFrete, ClientesDeMesmoNomeSeparadosECompetencia)
{
    const auto &tipos = frete::RelatoriosDeFrete();
    {
        TRelatorioDeFrete j(*tipos[5]);
        j.edtDataInicial->setDate(QDate(2026, 3, 2));
        j.edtDataFinal->setDate(QDate(2026, 3, 3));
        std::unique_ptr<TVisualizacaoDeRelatorio> tela(j.Visualizar());
        EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("CabGrupo")), (QStringList{QStringLiteral("100 - Ana"), QStringLiteral("101 - Ana")}));
    }
    // by the competence date only the April documents count; a null weight counts one
    TRelatorioDeFrete j(*tipos[0]);
    j.rdbCompetencia->setChecked(true);
    j.edtDataInicial->setDate(QDate(2026, 4, 1));
    j.edtDataFinal->setDate(QDate(2026, 4, 30));
    EXPECT_TRUE(j.DescricaoDasOpcoes().startsWith(QString::fromUtf8("Data de competência ")));
    std::unique_ptr<TVisualizacaoDeRelatorio> tela(j.Visualizar());
    EXPECT_NEAR(Soma(textos(tela->Preparado(), QStringLiteral("TotFrete"))), 60, 1e-9);
}

// Each report's PDF, its text read back, equals its stored text byte for byte: the period under
// the title, the keys' texts, the groups' headers and footers and the figures as printed.
TEST_F(RelatoriosDeFrete, TextoDosPdf)
{
    if (!ModuloDados)
        return;
    const char *const arquivos[] = {"frete-por-produto",          "frete-por-cliente",          "frete-por-estado",
                                    "frete-por-produto-e-cliente", "frete-por-produto-e-estado", "frete-por-cliente-e-produto",
                                    "frete-por-estado-e-produto"};
    const auto &tipos = frete::RelatoriosDeFrete();
    ASSERT_EQ(tipos.size(), std::size(arquivos));
    // the period's dates as the program prints them
    const struct Local {
        QLocale antes;
        Local() { QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil)); }
        ~Local() { QLocale::setDefault(antes); }
    } local;
    QTemporaryDir saida;
    for (std::size_t i = 0; i < tipos.size(); ++i) {
        SCOPED_TRACE(tipos[i]->Titulo);
        TRelatorioDeFrete j(*tipos[i]);
        j.edtDataInicial->setDate(QDate(2026, 3, 2));
        j.edtDataFinal->setDate(QDate(2026, 3, 3));
        const QString texto = testsupport::TextoDoPdfExportado(j, saida.filePath(QString::fromLatin1(arquivos[i]) + QStringLiteral(".pdf")));
        testsupport::CompararComOEsperado(texto.toUtf8(), QStringLiteral("CTE/frete/esperados/%1.txt").arg(QLatin1String(arquivos[i])));
    }
}

}
