// The release of preventive orders: what is listed, a tick written when its row is left and
// logged, the order kept between openings and never pasted, a filter's values bound, a tick
// another workstation overtook, the right asked where the order is written, and a tick
// written when the window closes; a double click opens the order in its editor.
#include "fleet/os/FrotaDaOS.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/forms/consulta/FiltroEdicao.h"
#include "Repositorio/forms/grade/GradeEdicao.h"
#include "fleet/execucao/EdicaoOS.h"
#include "fleet/execucao/LiberacaoOS.h"
#include "mainwindow/servicos/JanelaPrincipal.h"
#include "platform/db/Error.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTabWidget>
#include <gtest/gtest.h>

namespace {

class LiberacaoOS : public FrotaDaOS {
protected:
    void SetUp() override
    {
        FrotaDaOS::SetUp();
        if (!ModuloDados)
            return;
        Maquina(QStringLiteral("E1"), 1, {1000});
        Maquina(QStringLiteral("E2"), 2, {500});
        // three unreleased preventive orders, a released one and a corrective one
        Ordem("2026OF100001P", "P", "N", "2026-03-03");
        Ordem("2026OF100002P", "P", "N", "2026-03-01", "E2");
        Ordem("2026OF100003P", "P", "N", "2026-03-02");
        Ordem("2026OF100004P", "P", "S", "2026-03-01");
        Ordem("2026OF100005C", "C", "N", "2026-03-01");
    }
    static void Ordem(const char *codigo, const char *tipoSV, const char *liberada, const char *data, const char *equipamento = "E1")
    {
        Sql(QStringLiteral("insert into OSINTERNASM (CODOS, TIPOOS, TIPOSV, EQUIPAMENTO, DATASOLIC, Local, Liberada) values "
                           "('%1', 'A', '%2', '%3', '%4', 'OF1', '%5')")
                .arg(QLatin1String(codigo), QLatin1String(tipoSV), QLatin1String(equipamento), QLatin1String(data), QLatin1String(liberada)));
    }
    static QStringList Codigos(TLiberacaoOS &j)
    {
        QStringList l;
        for (j.qryOS.first(); !j.qryOS.eof(); j.qryOS.next())
            l << j.qryOS.fieldByName(QStringLiteral("CODOS")).asString();
        return l;
    }
    static void Marcar(TLiberacaoOS &j, const QString &codigo, const char *valor = "S")
    {
        ASSERT_TRUE(j.qryOS.locate(QStringLiteral("CODOS"), codigo));
        j.qryOS.edit();
        j.qryOS.fieldByName(QStringLiteral("Liberada")).setValue(QString::fromLatin1(valor));
    }
    static QString Liberada(const char *codigo)
    {
        return Valor(QStringLiteral("select Liberada from OSINTERNASM where CODOS = '%1'").arg(QLatin1String(codigo))).toString();
    }
    static int Registros() { return Contar(QString::fromUtf8("RegMov where Tipo = 'Liberação de OS'")); }
};

// Only unreleased preventive orders, whatever the filter; a tick is written as its row is left,
// with one line of the log, and the order stays listed until the list is read again.
TEST_F(LiberacaoOS, MarcaGravadaAoDeixarALinha)
{
    TLiberacaoOS janela;
    EXPECT_EQ(janela.windowTitle(), QString::fromUtf8("OS: Liberação"));
    EXPECT_EQ(janela.memFiltro->toPlainText(), SemFiltroDefinido);
    QStringList listados = Codigos(janela);
    listados.sort();
    EXPECT_EQ(listados, (QStringList{QStringLiteral("2026OF100001P"), QStringLiteral("2026OF100002P"), QStringLiteral("2026OF100003P")}));
    EXPECT_EQ(janela.qryOS.fieldByName(QStringLiteral("DESCEQUIP")).asString().isEmpty(), false) << "the machine's description";

    Marcar(janela, QStringLiteral("2026OF100003P"));
    EXPECT_EQ(Liberada("2026OF100003P"), u"N") << "pending while the row is current";
    janela.qryOS.first();
    EXPECT_EQ(Liberada("2026OF100003P"), u"S");
    EXPECT_EQ(Registros(), 1);
    EXPECT_EQ(Codigos(janela).size(), 3) << "still listed until read again";

    janela.memFiltro->setPlainText(QString::fromUtf8("Tipo de serviço: C"));
    janela.AplicarFiltroEOrdem(QString());
    EXPECT_TRUE(Codigos(janela).isEmpty()) << "a corrective order never shows";
    janela.memFiltro->setPlainText(SemFiltroDefinido);
    janela.AplicarFiltroEOrdem(QString());
    EXPECT_FALSE(Codigos(janela).contains(QStringLiteral("2026OF100003P")));
    EXPECT_EQ(Codigos(janela).size(), 2);
}

// "Data" orders by the request date and the order comes back at the next opening; a stored
// name that is no field of the list is dropped; a typed value reaches the database bound.
TEST_F(LiberacaoOS, OrdemEFiltro)
{
    {
        TLiberacaoOS janela;
        janela.AplicarFiltroEOrdem(QStringLiteral("DATASOLIC"));
        EXPECT_EQ(janela.Ordem, QStringLiteral("DATASOLIC"));
        EXPECT_EQ(Codigos(janela), (QStringList{QStringLiteral("2026OF100002P"), QStringLiteral("2026OF100003P"), QStringLiteral("2026OF100001P")}));
        janela.memFiltro->setPlainText(QStringLiteral("Equipamento: E1"));
        janela.AplicarFiltroEOrdem(janela.Ordem);
        EXPECT_EQ(Codigos(janela), (QStringList{QStringLiteral("2026OF100003P"), QStringLiteral("2026OF100001P")}));
        janela.GravarMemorias();
    }
    {
        TLiberacaoOS janela;
        EXPECT_EQ(janela.Ordem, QStringLiteral("DATASOLIC"));
        EXPECT_EQ(janela.memFiltro->toPlainText(), QStringLiteral("Equipamento: E1"));
        EXPECT_EQ(Codigos(janela), (QStringList{QStringLiteral("2026OF100003P"), QStringLiteral("2026OF100001P")}));

        // a field of the list outside the grid, written as the field spells it
        janela.AplicarFiltroEOrdem(QStringLiteral("entrada"));
        EXPECT_EQ(janela.Ordem.toLower(), QStringLiteral("entrada"));
        EXPECT_NE(janela.Ordem, QStringLiteral("entrada"));
        EXPECT_TRUE(janela.qryOS.sqlText().contains(QStringLiteral("order by [%1]").arg(janela.Ordem)));
        janela.AplicarFiltroEOrdem(QStringLiteral("NUMOS]; delete from OSINTERNASM; --"));
        EXPECT_TRUE(janela.Ordem.isEmpty());
        EXPECT_FALSE(janela.qryOS.sqlText().contains(QStringLiteral("delete")));
        janela.memFiltro->setPlainText(QStringLiteral("Equipamento: E1' or 1=1 --"));
        janela.AplicarFiltroEOrdem(QString());
        EXPECT_TRUE(Codigos(janela).isEmpty());
        EXPECT_FALSE(janela.qryOS.sqlText().contains(QStringLiteral("1=1")));
        janela.memFiltro->setPlainText(SemFiltroDefinido);
        janela.AplicarFiltroEOrdem(QStringLiteral("Entrada"));
        janela.GravarMemorias();
    }
    {
        TLiberacaoOS janela;
        EXPECT_EQ(janela.Ordem.toLower(), QStringLiteral("entrada")) << "a field outside the grid is kept too";
        EXPECT_EQ(Codigos(janela).size(), 3);
    }
    EXPECT_EQ(Contar(QStringLiteral("OSINTERNASM")), 5);
}

// Another workstation released the order meanwhile: the tick is refused as a change not seen,
// the row shows again what the database holds and nothing is logged.
TEST_F(LiberacaoOS, MarcaUltrapassadaPorOutraEstacao)
{
    TLiberacaoOS janela;
    db::Connection &outraEstacao = OutraEstacao();
    Marcar(janela, QStringLiteral("2026OF100001P"), "S");
    janela.qryOS.post();
    EXPECT_EQ(Liberada("2026OF100001P"), u"S");
    Marcar(janela, QStringLiteral("2026OF100002P"), "S");
    outraEstacao.execute(QStringLiteral("update OSINTERNASM set Liberada = 'X' where CODOS = '2026OF100002P'"));
    try {
        janela.GravarPendentes();
        ADD_FAILURE() << "wrote over a change it did not see";
    } catch (const db::Error &e) {
        EXPECT_EQ(e.category(), db::ErrorCategory::Conflict);
    }
    EXPECT_EQ(Liberada("2026OF100002P"), u"X");
    EXPECT_EQ(Registros(), 1);
    EXPECT_FALSE(janela.qryOS.updatesPending());
    ASSERT_TRUE(janela.qryOS.locate(QStringLiteral("CODOS"), QStringLiteral("2026OF100002P")));
    EXPECT_EQ(janela.qryOS.fieldByName(QStringLiteral("Liberada")).asString(), u"N");
}

class SemLiberacao : public TJanelaPrincipal {
public:
    bool ItemLiberado(const QString &nome) const override { return nome != QStringLiteral("immMTLiberacaoOS"); }
    QString ObterSistemaSelecionado() const override { return {}; }
    void SelecionarSistemaPorCodigo(const QString &) override {}
    bool ManutencaoIntegrada() const override { return true; }
};

// The right is asked where the order is written; a tick still pending is written on closing.
TEST_F(LiberacaoOS, DireitoEFechamento)
{
    {
        SemLiberacao principal;
        DefinirJanelaPrincipal(&principal);
        TLiberacaoOS janela;
        Marcar(janela, QStringLiteral("2026OF100001P"));
        try {
            janela.GravarPendentes();
            ADD_FAILURE() << "released without the right";
        } catch (const EErro &e) {
            EXPECT_EQ(e.Mensagem(), QString::fromUtf8("Operador sem permissão para liberar OS."));
        }
        DefinirJanelaPrincipal(nullptr);
    }
    EXPECT_EQ(Liberada("2026OF100001P"), u"N");
    EXPECT_EQ(Registros(), 0);

    auto *janela = new TLiberacaoOS;
    janela->show();
    Marcar(*janela, QStringLiteral("2026OF100002P"));
    janela->close();
    EXPECT_EQ(Liberada("2026OF100002P"), u"S") << "the tick of the current row is not dropped";
    EXPECT_EQ(Registros(), 1);
    EXPECT_EQ(Valor(QStringLiteral("select Complemento from RegMov")).toString().contains(QStringLiteral("CODOS=2026OF100002P")), true);
}

// A double click opens the editor on the current row's order, a tick pending on it written first.
TEST_F(LiberacaoOS, DuploCliqueAbreAOrdem)
{
    TLiberacaoOS janela;
    Marcar(janela, QStringLiteral("2026OF100002P"));
    janela.grdOSDblClick();
    EXPECT_EQ(Liberada("2026OF100002P"), u"S");
    QPointer<TEdicaoOS> edicao;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *e = qobject_cast<TEdicaoOS *>(w))
            edicao = e;
    ASSERT_TRUE(edicao);
    const int numero = Valor(QStringLiteral("select NUMOS from OSINTERNASM where CODOS = '2026OF100002P'")).toInt();
    EXPECT_EQ(edicao->pgcOS->tabText(0), QString::fromUtf8("OS 2026OF100002P (nº %1)").arg(numero));
    delete edicao.data();
}

}

// "Geração" and "Tipo" show the names of the codes, as their combos list them.
TEST_F(LiberacaoOS, TiposPorExtenso)
{
    Sql(QStringLiteral("update OSINTERNASM set TIPOOS = 'M' where CODOS = '2026OF100002P'"));
    TLiberacaoOS janela;
    janela.show();
    QAbstractItemModel *m = janela.grdOS->model();
    int geracao = -1, tipo = -1;
    for (int c = 0; c < m->columnCount(); ++c) {
        const QString titulo = m->headerData(c, Qt::Horizontal).toString();
        if (titulo == u"Geração")
            geracao = c;
        else if (titulo == u"Tipo")
            tipo = c;
    }
    ASSERT_GE(geracao, 0);
    ASSERT_GE(tipo, 0);
    QStringList vistos;
    for (int r = 0; r < m->rowCount(); ++r)
        vistos << m->index(r, geracao).data().toString() + u' ' + m->index(r, tipo).data().toString();
    vistos.sort();
    EXPECT_EQ(vistos, (QStringList{QString::fromUtf8("Automática Preventiva"), QString::fromUtf8("Automática Preventiva"),
                                   QString::fromUtf8("Manual Preventiva")}));
}
