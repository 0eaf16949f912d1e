/*
 * Checks how a TEdicaoComConsulta gets its dataset from the parameters given to Iniciar, either as
 * a name looked up in the window or as a pointer inside a variant. SetUp replaces the shared hook
 * that lists a component's datasets, so that only janela offers qryClientes, and TearDown puts the
 * earlier hook back. EsperarErro turns each refusal into a check on how the message begins.
 */
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Log.h"
#include "Repositorio/forms/EdicaoComConsulta.h"
#include "platform/db/Dataset.h"

#include <QLabel>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

class EdicaoComConsultaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The hook outlives the test and the new one captures this fixture, so the earlier value
        // is kept for TearDown to restore.
        antes = GanchosLog().dataSetsDoComponente;
        GanchosLog().dataSetsDoComponente = [this](const QObject *c) {
            return c == &janela ? QList<db::Dataset *>{&qryClientes} : QList<db::Dataset *>{};
        };
        auto *rotulo = new QLabel(&janela);
        rotulo->setObjectName(QStringLiteral("lblNome"));
        objeto = new TEdicaoComConsulta(&janela);
    }
    void TearDown() override { GanchosLog().dataSetsDoComponente = antes; }

    static void EsperarErro(const std::function<void()> &f)
    {
        try {
            f();
            // Reached only when f did not throw. ADD_FAILURE records the failure without throwing,
            // so the catch below is not entered.
            ADD_FAILURE() << "no error";
        } catch (const EErro &e) {
            EXPECT_TRUE(e.Mensagem().startsWith(QStringLiteral("DataSet não informada para o objeto 'TFieldConsulta'")))
                << e.Mensagem().toStdString();
        }
    }

    std::function<QList<db::Dataset *>(const QObject *)> antes;
    QWidget janela;
    db::Dataset qryClientes{QStringLiteral("qryClientes")};
    TEdicaoComConsulta *objeto = nullptr;
};

TEST_F(EdicaoComConsultaTest, TomaODataSetDaJanela)
{
    EXPECT_EQ(objeto->ObterTipo(), QStringLiteral("TEdicaoComConsulta"));
    objeto->Iniciar(QStringList{});
    // An empty list and a list with a null name both mean that no dataset was given: no error, and
    // DataSet stays null.
    objeto->Iniciar(QStringList{QString()});
    EXPECT_EQ(objeto->DataSet(), nullptr);

    // The name differs in case from qryClientes, so the lookup has to ignore case.
    objeto->Iniciar(QStringList{QStringLiteral("qryclientes")});
    EXPECT_EQ(objeto->DataSet(), &qryClientes);

    TEdicaoComConsulta direto(&janela);
    direto.Iniciar(QVariantList{QVariant::fromValue(&qryClientes)});
    EXPECT_EQ(direto.DataSet(), &qryClientes);
    direto.Acionar();
}

TEST_F(EdicaoComConsultaTest, ParametroQueNaoEDataSetERecusado)
{
    EsperarErro([&] { objeto->Iniciar(QStringList{QStringLiteral("naoExiste")}); });
    // lblNome does exist in the window but is a label; finding an object by that name is not
    // enough.
    EsperarErro([&] { objeto->Iniciar(QStringList{QStringLiteral("lblNome")}); });
    EsperarErro([&] { objeto->Iniciar(QVariantList{42}); });
    EsperarErro([&] { objeto->Iniciar(QVariantList{QVariant::fromValue<QObject *>(&janela)}); });
    EXPECT_EQ(objeto->DataSet(), nullptr);
}

}
