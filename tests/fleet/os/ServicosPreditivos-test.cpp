// "Serviços preditivos" on a real company database (SQLite, and PostgreSQL in the _postgres run).
#include "fleet/Veiculo.h"
#include "fleet/os/ServicosPreditivos.h"
#include "FrotaDaOS.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace {

class ServicosPreditivos : public FrotaDaOS {
protected:
    void SetUp() override
    {
        FrotaDaOS::SetUp();
        if (!ModuloDados)
            return;
        Maquina(QStringLiteral("EQ1"), 1, {100, 200, 300});
        Maquina(QStringLiteral("EQ2"), 2, {50});
        Sql(QString::fromUtf8("update Veículo set Situação = 'Inativo' where Veículo = 2"));
        Sql(QString::fromUtf8("insert into SvPend (Equipamento, Serviço, Tipo, Marcação, Execução, Data, Obs, NUMOS) values "
                              "('EQ1', 'PR01', 'L', 100, 400, '2026-03-01', 'pendente', null), "
                              "('EQ1', 'LB01', 'L', 100, 400, '2026-02-01', 'na OS antiga', 7), "
                              "('EQ1', 'LB02', 'L', 100, 400, '2026-02-20', 'na OS nova', 8), "
                              "('EQ2', 'PR01', 'L', 10, 40, '2026-02-20', 'de outro', null)"));
    }
    void TearDown() override
    {
        LiberarModuloVeiculo();
        FrotaDaOS::TearDown();
    }
    static QStringList Listados(TEdicaoServicoPreditivo &j)
    {
        QStringList l;
        for (j.qrySvPend.first(); !j.qrySvPend.eof(); j.qrySvPend.next())
            l << j.qrySvPend.fieldByName(QStringLiteral("Obs")).asString();
        return l;
    }
};

// The requests of the typed equipment by "Mostrar", newest request first; a code of no active
// equipment empties the description, and one of no equipment lists nothing.
TEST_F(ServicosPreditivos, ListaPeloMostrar)
{
    TEdicaoServicoPreditivo j;
    EXPECT_TRUE(j.qrySvPend.isEmpty());
    EXPECT_EQ(j.cbxDescricao->count(), 1);   // only the active machine
    j.edtEquipamento->setText(QStringLiteral("EQ1"));
    j.SincronizarDescricao();
    j.AtualizarServicos();
    EXPECT_EQ(j.cbxDescricao->currentText(), QString::fromUtf8("Máquina EQ1"));
    struct Caso {
        QRadioButton *botao;
        QStringList obs;
    } casos[] = {
        {j.rbtLancados, {QStringLiteral("na OS nova"), QStringLiteral("na OS antiga")}},
        {j.rbtTodos, {QStringLiteral("pendente"), QStringLiteral("na OS nova"), QStringLiteral("na OS antiga")}},
        {j.rbtPendentes, {QStringLiteral("pendente")}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.botao->text().toStdString());
        c.botao->click();
        EXPECT_EQ(Listados(j), c.obs);
    }
    // an inactive machine is not offered, though its requests are its own
    j.edtEquipamento->setText(QStringLiteral("EQ2"));
    j.SincronizarDescricao();
    j.AtualizarServicos();
    EXPECT_EQ(j.cbxDescricao->currentText(), QString());
    EXPECT_EQ(Listados(j), QStringList{QStringLiteral("de outro")});
    j.edtEquipamento->setText(QStringLiteral("XX9"));
    j.SincronizarDescricao();
    j.AtualizarServicos();
    EXPECT_TRUE(Listados(j).isEmpty());
}

// A service typed in a new row with its date takes the machine's reading at that date; a reading
// typed is kept; the row is the typed equipment's and waits for an order.
TEST_F(ServicosPreditivos, LeituraDaSolicitacao)
{
    TEdicaoServicoPreditivo j;
    j.edtEquipamento->setText(QStringLiteral("EQ1"));
    j.SincronizarDescricao();
    j.AtualizarServicos();
    struct Caso {
        QVariant marcacao;
        double esperada;
    } casos[] = {{QVariant(), 200}, {QVariant(150.5), 150.5}};
    for (const Caso &c : casos) {
        j.qrySvPend.append();
        j.qrySvPend.fieldByName(QStringLiteral("Data")).setValue(QDateTime(QDate(2026, 3, 2), QTime(12, 0)));
        if (!c.marcacao.isNull())
            j.qrySvPend.fieldByName(QString::fromUtf8("Marcação")).setValue(c.marcacao);
        j.qrySvPend.fieldByName(QString::fromUtf8("Serviço")).setValue(QStringLiteral("RV01"));
        j.qrySvPend.fieldByName(QString::fromUtf8("Execução")).setValue(500);
        EXPECT_DOUBLE_EQ(j.qrySvPend.fieldByName(QString::fromUtf8("Marcação")).asFloat(), c.esperada);
        j.qrySvPend.post();
    }
    EXPECT_EQ(Contar(QString::fromUtf8("SvPend where Equipamento = 'EQ1' and Serviço = 'RV01' and NUMOS is null")), 2);
    EXPECT_EQ(Contar(QString::fromUtf8("SvPend where Serviço = 'RV01' and Marcação = 200")), 1);
    EXPECT_EQ(j.qrySvPend.fieldByName(QStringLiteral("DescricaoServico")).asString(), QString::fromUtf8("Revisão"));
}

}
