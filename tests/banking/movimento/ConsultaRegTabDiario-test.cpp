// The change history of a bank entry from the change log its triggers write: a field changed
// twice reads its value before and after each time (the last from the entry as it stands), an
// insertion has no value before, a deletion leaves no value after, the rows of one second are
// one change, and a number nobody logged gives nothing.
#include "banking/movimento/ConsultaRegTabDiario.h"
#include "platform/db/Dataset.h"
#include "platform/db/Param.h"
#include "support/ModuloConectado.h"

#include <QLineEdit>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace consulta_regtab_diario_teste {

class HistoricoDoLancamentoBancario : public ModuloConectado {
protected:
    static void Sql(const QString &sql) { ModuloDados->EmpresaAdm.execute(sql); }
    static QVariant Valor(const QString &sql)
    {
        db::Dataset d;
        d.setConnection(&ModuloDados->EmpresaAdm);
        d.setSql(sql);
        d.open();
        return d.isEmpty() ? QVariant() : d.field(0).value();
    }
    // The log rows written since `desde` moved `segundos` back, so each step is a change of its own.
    static void Recuar(qint64 desde, int segundos)
    {
        const QString sql = QStringLiteral("update RegTab set Data = :DATA where ID > %1").arg(desde);
        db::Params p;
        p.parseFrom(sql);
        const QDateTime quando = QDateTime::currentDateTime().addSecs(-segundos);
        p.byName(QStringLiteral("DATA")).setValue(QDateTime(quando.date(), QTime(quando.time().hour(), quando.time().minute(), quando.time().second())));
        ModuloDados->EmpresaAdm.execute(sql, p);
    }
    static qint64 UltimoId() { return Valor(QStringLiteral("select coalesce(max(ID), 0) from RegTab")).toLongLong(); }
};

TEST_F(HistoricoDoLancamentoBancario, ValorAnteriorENovo)
{
    if (!ModuloDados)
        return;
    Sql(QStringLiteral("insert into CONTA (CODCONTA, NOMEBANCO) values (1, 'Banco')"));
    qint64 marca = UltimoId();
    Sql(QStringLiteral("insert into DIARIO (DATALAN, CODCONTA, CODDOC, D_C, VALOR, HISTORICO, TICADO) values "
                       "('2026-03-02 00:00:00', 1, 'DEP', 'E', 100, 'Depósito', 'N')"));
    const int numlan = Valor(QStringLiteral("select max(NUMLAN) from DIARIO")).toInt();
    Recuar(marca, 30);
    marca = UltimoId();
    Sql(QStringLiteral("update DIARIO set VALOR = 150 where NUMLAN = %1").arg(numlan));
    Recuar(marca, 20);
    marca = UltimoId();
    // two columns in one second are one change
    Sql(QStringLiteral("update DIARIO set VALOR = 175, HISTORICO = 'Outro' where NUMLAN = %1").arg(numlan));
    Recuar(marca, 10);

    auto h = HistoricoDoLancamento(numlan);
    const auto descrever = [&h] {
        QStringList t;
        for (const auto &a : h) {
            QStringList campos;
            for (const auto &c : a.Campos)
                campos << c.Campo + u'=' + c.ValorAnterior + u'>' + c.ValorNovo;
            t << a.Data.toString(Qt::ISODate) + u' ' + a.Operador + u' ' + a.Operacao + u' ' + campos.join(u',');
        }
        return t.join(u'\n').toStdString();
    };
    ASSERT_EQ(h.size(), 3u) << descrever();
    EXPECT_EQ(h[0].Operacao, QString::fromUtf8("Inclusão"));
    ASSERT_FALSE(h[0].Campos.empty());
    EXPECT_TRUE(h[0].Campos[0].ValorAnterior.isEmpty());
    EXPECT_EQ(h[1].Operacao, QString::fromUtf8("Alteração"));
    ASSERT_EQ(h[1].Campos.size(), 1u);
    EXPECT_EQ(h[1].Campos[0].Campo.toUpper(), QStringLiteral("VALOR"));
    EXPECT_EQ(h[1].Campos[0].ValorAnterior.toDouble(), 100);
    EXPECT_EQ(h[1].Campos[0].ValorNovo.toDouble(), 150);
    ASSERT_EQ(h[2].Campos.size(), 2u);
    EXPECT_EQ(h[2].Campos[0].ValorAnterior.toDouble(), 150);
    EXPECT_EQ(h[2].Campos[0].ValorNovo.toDouble(), 175);
    EXPECT_EQ(h[2].Campos[1].ValorNovo, QStringLiteral("Outro"));

    // deleted: the last change has no value after
    Sql(QStringLiteral("delete from DIARIO where NUMLAN = %1").arg(numlan));
    h = HistoricoDoLancamento(numlan);
    ASSERT_EQ(h.size(), 4u);
    EXPECT_EQ(h[3].Operacao, QString::fromUtf8("Exclusão"));
    for (const auto &c : h[3].Campos)
        EXPECT_TRUE(c.ValorNovo.isEmpty()) << c.Campo.toStdString();
    EXPECT_EQ(h[2].Campos[0].ValorNovo.toDouble(), 175);

    // the window lists the changes, each opening into its fields
    TConsultaRegTabDiario janela;
    janela.edtLancamento->setText(QString::number(numlan));
    janela.Pesquisar();
    ASSERT_EQ(janela.grdRegistros->topLevelItemCount(), 4);
    EXPECT_EQ(janela.grdRegistros->topLevelItem(1)->text(3), QString::fromUtf8("Alteração"));
    // the fields are read as the change opens, in a grid of their own
    EXPECT_EQ(janela.grdRegistros->DetalheDe(janela.grdRegistros->topLevelItem(1)), nullptr);
    janela.grdRegistros->topLevelItem(1)->setExpanded(true);
    QTreeWidget *campos = janela.grdRegistros->DetalheDe(janela.grdRegistros->topLevelItem(1));
    ASSERT_NE(campos, nullptr);
    ASSERT_EQ(campos->topLevelItemCount(), 1);
    EXPECT_EQ(campos->headerItem()->text(1), QStringLiteral("Valor anterior"));
    EXPECT_EQ(campos->topLevelItem(0)->text(1).toDouble(), 100);
    EXPECT_EQ(campos->topLevelItem(0)->text(2).toDouble(), 150);
    janela.edtLancamento->setText(QStringLiteral("999999"));
    janela.Pesquisar();
    EXPECT_EQ(janela.grdRegistros->topLevelItemCount(), 0);
}

} // namespace consulta_regtab_diario_teste
