// The system information text and the list of open windows.
#include "support/ModuloConectado.h"
#include "Repositorio/core/InformacoesDoSistema.h"

#include <QApplication>
#include <QLineEdit>
#include <QRegularExpression>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

TEST(ObterSisInfo, SemConexaoQuatroLinhas)
{
    QStringList info;
    // Having no connection is not a failure: the result stays true and the text just ends at the
    // fourth line.
    EXPECT_TRUE(ObterSisInfo(info));
    ASSERT_EQ(info.size(), 4);
    EXPECT_TRUE(info[0].startsWith(QStringLiteral("Tessela Versão: ")));
    // The revision is written out here and again in the database cases below, so these tests have
    // to move along with the program's revision number.
    EXPECT_EQ(info[1], QStringLiteral("N° da revisão: 12993"));
    EXPECT_TRUE(info[2].startsWith(QStringLiteral("ID da revisão: ")));
    EXPECT_TRUE(info[2].contains(QStringLiteral(" de ")));
    EXPECT_EQ(info[3], QStringLiteral("TesselaDuzad - Sem conexão com servidor SQL"));
}

class SisInfoConectado : public ModuloConectado {};

TEST_F(SisInfoConectado, LinhasDaConexaoSemSenha)
{
    // The entry put in beforehand shows that ObterSisInfo appends and leaves what the caller
    // already had.
    QStringList info{QStringLiteral("antes")};
    EXPECT_TRUE(ObterSisInfo(info)) << info.join(u'\n').toStdString();
    EXPECT_EQ(info[0], QStringLiteral("antes"));
    // One earlier entry, three lines about the program and seven about the connection. The
    // connection lines therefore start at index 4.
    ASSERT_EQ(info.size(), 1 + 3 + 7);
    EXPECT_EQ(info[4], QStringLiteral("Revisão do banco de dados: 12993"));
    EXPECT_EQ(info[5], QStringLiteral("TesselaDuzad conectado a Empresa em ") + pasta);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^Servidor SQL v. \\d+\\.")).match(info[6]).hasMatch()) << info[6].toStdString();
    EXPECT_EQ(info[7], QStringLiteral("Em uso por admin"));
    // Only the start is compared, because the time differs on each run.
    EXPECT_TRUE(info[8].startsWith(QStringLiteral("Hora da informação: ")));
    EXPECT_TRUE(info[9].startsWith(QStringLiteral("Executável: '") + QCoreApplication::applicationFilePath() + QStringLiteral("' de ")));
    EXPECT_EQ(info[10], QStringLiteral("Dicionário de dados no.: 12993"));
    EXPECT_FALSE(info.join(u'\n').contains(QString::fromLatin1(Senha)));
}

struct CasoDeRevisao {
    const char *nome;
    // Goes into the update without quotes, which lets one case write NULL and the others a number.
    const char *valor;   // SQL value
    const char *linha;
    bool resultado;
};
class RevisaoDoBanco : public ModuloConectado, public ::testing::WithParamInterface<CasoDeRevisao> {};

TEST_P(RevisaoDoBanco, LinhaEResultado)
{
    // The update has no where clause, so it reaches every row of PEMPRESA, and it must run before
    // the text is built.
    ModuloDados->EmpresaAdm.execute(QStringLiteral("update PEMPRESA set RevisaoDoBD = ") + QString::fromUtf8(GetParam().valor));
    QStringList info;
    EXPECT_EQ(ObterSisInfo(info), GetParam().resultado);
    // Guards the index below. The list starts empty here, so the database line is at 3 and not at
    // 4 as in the test above. It is written even when the result is false.
    ASSERT_GT(info.size(), 3);
    EXPECT_EQ(info[3], QString::fromUtf8(GetParam().linha));
}

// Only a database older than the program fails: 13000 against 12993 passes, 12992 does not. NULL
// leaves nothing to compare and fails as well.
INSTANTIATE_TEST_SUITE_P(Casos, RevisaoDoBanco,
                         ::testing::Values(CasoDeRevisao{"Atual", "12993", "Revisão do banco de dados: 12993", true},
                                           CasoDeRevisao{"Nova", "13000", "Revisão do banco de dados: 13000", true},
                                           CasoDeRevisao{"Atrasada", "12992", "Revisão do banco de dados: 12992 DESATUALIZADO", false},
                                           CasoDeRevisao{"Vazia", "NULL", "Revisão do banco de dados: INCONSISTENTE", false}),
                         [](const auto &info) { return std::string(info.param.nome); });

TEST(ListarFormsAbertos, AtivaSempreListadaOcultasENovasInstanciasNao)
{
    QWidget edicao, erro, erro2;
    edicao.setObjectName(QStringLiteral("EdicaoCliente"));
    edicao.setWindowTitle(QStringLiteral("Clientes"));
    erro.setObjectName(QStringLiteral("MostrarException"));
    erro.setWindowTitle(QStringLiteral("Erro"));
    // No title is set on purpose, so the last check can expect empty quotes after the name.
    erro2.setObjectName(QStringLiteral("MostrarException_1"));
    auto *campo = new QLineEdit(&erro);
    campo->setObjectName(QStringLiteral("edtDetalhes"));
    // The windows are shown before one is activated and the field focused, and the events are then
    // processed so that Qt has settled both by the time the list is built.
    edicao.show();
    erro2.show();
    erro.show();
    QApplication::setActiveWindow(&erro);
    campo->setFocus();
    QCoreApplication::processEvents();

    QStringList lista;
    const QString ocultas = QString::fromUtf8(JanelasOcultasNoDiagnostico);
    // The active window is returned and listed although its name is among the hidden ones. The
    // second instance, with "_1" after the same name, is not active and stays out.
    EXPECT_EQ(ListarFormsAbertos(lista, ocultas), &erro);
    EXPECT_TRUE(lista.contains(QStringLiteral("EdicaoCliente 'Clientes'")));
    EXPECT_TRUE(lista.contains(QStringLiteral("MostrarException 'Erro' (janela ativa)")));
    EXPECT_FALSE(lista.join(u'\n').contains(QStringLiteral("MostrarException_1")));
    // The focused control closes the list, after the windows.
    EXPECT_EQ(lista.last(), QStringLiteral("edtDetalhes (controle com o foco)"));

    // Without a list of hidden windows every named window shows.
    lista.clear();
    ListarFormsAbertos(lista);
    EXPECT_TRUE(lista.contains(QStringLiteral("MostrarException_1 ''")));
}

}
