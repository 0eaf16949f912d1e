/*
 * Checks how TEdicaoComConsulta finds its dataset from the first argument of Iniciar, either a
 * name looked up among the datasets of its window or a dataset pointer. The fixture replaces the
 * global hook that lists a component's datasets, so the window answers with one dataset that is
 * never opened. The tests then read the result back through DataSet, ObterParametro and
 * ObterObjeto. An argument that leads to no dataset must raise EErro and leave the object without
 * one.
 */
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Log.h"
#include "Repositorio/forms/edicao/EdicaoComConsulta.h"
#include "platform/db/Dataset.h"

#include <QLabel>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

class EdicaoComConsultaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The hook is global, so the earlier one is kept here and put back in TearDown. The
        // replacement captures this fixture and must not outlive it.
        antes = GanchosLog().dataSetsDoComponente;
        GanchosLog().dataSetsDoComponente = [this](const QObject *c) {
            return c == &janela ? QList<db::Dataset *>{&qryClientes} : QList<db::Dataset *>{};
        };
        auto *rotulo = new QLabel(&janela);
        rotulo->setObjectName(QStringLiteral("lblNome"));
        objeto = new TEdicaoComConsulta(QStringLiteral("edc"), &janela);
    }
    void TearDown() override { GanchosLog().dataSetsDoComponente = antes; }

    static void EsperarErro(const std::function<void()> &f)
    {
        try {
            f();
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

TArgumentosDoObjeto Argumentos(std::initializer_list<QVariant> valores)
{
    // std::copy writes over existing slots, so a call may not give more values than the argument
    // array holds.
    TArgumentosDoObjeto a;
    std::copy(valores.begin(), valores.end(), a.begin());
    return a;
}

TEST_F(EdicaoComConsultaTest, TomaODataSetDaJanela)
{
    EXPECT_EQ(objeto->ObterTipo(), QStringLiteral("TEdicaoComConsulta"));
    objeto->Iniciar(Argumentos({}));
    objeto->Iniciar(Argumentos({QString()}));
    EXPECT_EQ(objeto->DataSet(), nullptr);

    // The name differs from qryClientes in case, so this also shows that the lookup ignores case.
    objeto->Iniciar(Argumentos({QStringLiteral("qryclientes")}));
    EXPECT_EQ(objeto->DataSet(), &qryClientes);

    TEdicaoComConsulta direto(QStringLiteral("direto"), &janela);
    direto.Iniciar(Argumentos({QVariant::fromValue(&qryClientes), QStringLiteral("Titulo=Clientes")}));
    EXPECT_EQ(direto.DataSet(), &qryClientes);
    // The dataset travels on its line, and the object's own lines are there.
    EXPECT_EQ(direto.ObterParametro(QStringLiteral("DataSet")), QStringLiteral("qryClientes"));
    EXPECT_EQ(direto.ObterObjeto(QStringLiteral("dataset")).DataSet(), &qryClientes);
    EXPECT_EQ(direto.ObterParametro(QStringLiteral("Titulo")), QStringLiteral("Clientes"));
    EXPECT_EQ(direto.ObterParametro(QStringLiteral("TipoDoObjeto")), QStringLiteral("TEdicaoComConsulta"));
    EXPECT_EQ(direto.ObterObjeto(QStringLiteral("NomeDoObjeto")).QObjeto(), &direto);
    direto.Acionar(true);
}

TEST_F(EdicaoComConsultaTest, ParametroQueNaoEDataSetERecusado)
{
    EsperarErro([&] { objeto->Iniciar(Argumentos({QStringLiteral("naoExiste")})); });
    // lblNome does exist in the window, but as a label: finding an object by that name is not
    // enough.
    EsperarErro([&] { objeto->Iniciar(Argumentos({QStringLiteral("lblNome")})); });
    EsperarErro([&] { objeto->Iniciar(Argumentos({42})); });
    EsperarErro([&] { objeto->Iniciar(Argumentos({QVariant::fromValue<QObject *>(&janela)})); });
    EXPECT_EQ(objeto->DataSet(), nullptr);
}

}
