// The service-order report, the preventive totals and the released listing on one fleet:
// preventive and corrective orders of two places and two equipment groups, an automatic
// corrective, services done on two dates and open ones (SQLite, and PostgreSQL in the _postgres
// run).
#include "Repositorio/core/Excecoes.h"
#include "fleet/os/FrotaDaOS.h"
#include "fleet/relatorios/RelatorioDeOS.h"

#include "../../Repositorio/reports/ItensPreparados.h"
#include "support/ExportacaoDeTexto.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QDateEdit>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using testsupport::textos;

namespace {

class RelatorioDeOS : public FrotaDaOS {
protected:
    void SetUp() override
    {
        FrotaDaOS::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        for (const char *sql : {
                 "insert into GRUPOEQSM (CODIGO, DESCRICAO) values ('CARG', 'Carregadeiras'), ('CAM', 'Caminhões')",
                 "update MODELOSM set Grupo = 'CARG' where CODIGO = 'CAT'",
                 "insert into MODELOSM (CODIGO, DESCRICAO, Ativo, Grupo) values ('CMH', 'Caminhão', 'S', 'CAM')",
                 "insert into Veículo (Veículo, Descrição, MODELO, UnidadeMedidor, Local, Situação) values "
                 "(1, 'Carregadeira 1', 'CAT', 'H', 'PAT', 'Ativo'), (2, 'Caminhão 2', 'CMH', 'K', 'OF1', 'Ativo')",
                 "insert into EQUIPSM (Veículo, PREFIXO, MODELO, grupo) values (1, 'CR-01', 'CAT', 'CARG'), (2, 'CM-02', 'CMH', 'CAM')",
             })
            Sql(QString::fromUtf8(sql));
        // code, generation, kind, equipment, place, requested, meter, closed, released
        Ordem("OS-P1", 'A', 'P', "CR-01", "PAT", "2026-03-02 09:00:00", 100, nullptr, 'S');
        Servico("OS-P1", "RV01", "2026-03-05", 110, 250, 350);
        Servico("OS-P1", "LB01", "2026-03-09", 150);
        Servico("OS-P1", "LB02", nullptr, 0);
        Ordem("OS-C1", 'M', 'C', "CR-01", "PAT", "2026-03-10 10:00:00", 200, "2026-03-12", 'N');
        Servico("OS-C1", "LB01", "2026-03-11", 210);
        Servico("OS-C1", "LB02", "2026-03-11", 210);
        // the corrective the generation made: 'A' like the preventives, yet corrective
        Ordem("OS-A1", 'A', 'C', "CM-02", "OF1", "2026-03-20 08:30:00", 300, nullptr, 'N');
        Servico("OS-A1", "RV01", nullptr, 0);
        // requested on the period's last afternoon, released without the main service
        Ordem("OS-P2", 'A', 'P', "CM-02", "X2", "2026-03-31 15:00:00", 400, "2026-03-31", 'S');
        Servico("OS-P2", "LB01", "2026-03-31", 401);
        Ordem("OS-OLD", 'A', 'P', "CR-01", "PAT", "2026-02-15 08:00:00", 50, nullptr, 'N');
        Servico("OS-OLD", "RV01", nullptr, 0, 250, 300);
        Sql(QStringLiteral("update PARFROTA set ServicoPrincipalPreventivas = 'RV01'"));
        if (Contar(QStringLiteral("PARFROTA")) == 0)
            Sql(QStringLiteral("insert into PARFROTA (ServicoPrincipalPreventivas) values ('RV01')"));
    }
    static void Ordem(const char *codigo, char tipoos, char tiposv, const char *equipamento, const char *local, const char *data, double marcacao,
                      const char *fim, char liberada)
    {
        Sql(QString::fromUtf8("insert into OSINTERNASM (CODOS, TIPOOS, TIPOSV, EQUIPAMENTO, Local, DATASOLIC, MARCSOLIC, DATAFIM, Liberada) "
                              "values ('%1', '%2', '%3', '%4', '%5', '%6', %7, %8, '%9')")
                .arg(QLatin1String(codigo), QChar::fromLatin1(tipoos), QChar::fromLatin1(tiposv), QLatin1String(equipamento), QLatin1String(local),
                     QLatin1String(data), QString::number(marcacao), fim ? QStringLiteral("'%1'").arg(QLatin1String(fim)) : QStringLiteral("null"),
                     QChar::fromLatin1(liberada)));
    }
    static void Servico(const char *ordem, const char *servico, const char *realizado, double marcacao, int horas = 0, double previsao = 0)
    {
        Sql(QStringLiteral("insert into ITOSINTERNASM (NUMOS, CODSERVICO, TIPO, HORAS, MARCPREV, STATUS, DATAREAL, MARCREAL) "
                           "select NUMOS, '%1', 'P', %2, %3, '%4', %5, %6 from OSINTERNASM where CODOS = '%7'")
                .arg(QLatin1String(servico), horas ? QString::number(horas) : QStringLiteral("null"),
                     previsao ? QString::number(previsao) : QStringLiteral("null"), realizado ? QStringLiteral("R") : QStringLiteral("P"),
                     realizado ? QStringLiteral("'%1'").arg(QLatin1String(realizado)) : QStringLiteral("null"),
                     realizado ? QString::number(marcacao) : QStringLiteral("null"), QLatin1String(ordem)));
    }
    static void Marco(TRelatorioDoPeriodoDeOS &j)
    {
        j.edtDataini->setDate(QDate(2026, 3, 1));
        j.edtDatafim->setDate(QDate(2026, 3, 31));
    }
    // Each printed line: its cells joined by "|".
    static QStringList Linhas(TRelatorioBase &j, const QStringList &colunas)
    {
        std::unique_ptr<TVisualizacaoDeRelatorio> tela(j.Visualizar());
        std::vector<QStringList> porColuna;
        for (const QString &c : colunas)
            porColuna.push_back(textos(tela->Preparado(), c));
        QStringList linhas;
        for (qsizetype i = 0; i < porColuna.front().size(); ++i) {
            QStringList l;
            for (const QStringList &c : porColuna)
                l << c.value(i);
            linhas << l.join(u'|');
        }
        return linhas;
    }
    // The orders printed; none when the report asks whether to go on without rows.
    static QStringList Ordens(TRelatorioDeOS &j)
    {
        QStringList r;
        try {
            r = Linhas(j, {QStringLiteral("DetOS")});
        } catch (const EAbort &) {
            return {};
        }
        r.removeDuplicates();
        return r;
    }
};

// The orders of the period by the two lists and the place and group: the open ones with all
// their rows, the kind by the service kind, the period's last day whole.
TEST_F(RelatorioDeOS, OpcoesEscolhemAsOrdens)
{
    TRelatorioDeOS j;
    Marco(j);
    struct Caso {
        int imprimir, tipo;
        const char *local, *grupo;
        QStringList ordens;
    };
    const QString p1 = QStringLiteral("OS-P1"), p2 = QStringLiteral("OS-P2"), c1 = QStringLiteral("OS-C1"), a1 = QStringLiteral("OS-A1");
    for (const Caso &c : {Caso{0, 0, "", "", {a1, c1, p1, p2}}, Caso{1, 0, "", "", {a1, p1}}, Caso{2, 0, "", "", {c1, p2}},
                          Caso{0, 1, "", "", {p1, p2}}, Caso{0, 2, "", "", {a1, c1}}, Caso{1, 2, "", "", {a1}},
                          Caso{0, 0, "PAT", "", {c1, p1}}, Caso{0, 0, "", "CAM", {a1, p2}}, Caso{0, 1, "X2", "CAM", {p2}},
                          // a typed code reaches the statement as a value
                          Caso{0, 0, "P'T", "", {}}}) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3 %4").arg(c.imprimir).arg(c.tipo).arg(QLatin1String(c.local), QLatin1String(c.grupo)).toStdString());
        j.cbxImprimir->setCurrentIndex(c.imprimir);
        j.cbxTipo->setCurrentIndex(c.tipo);
        j.edtLocal->setText(QLatin1String(c.local));
        j.edtGrupo->setText(QLatin1String(c.grupo));
        EXPECT_EQ(Ordens(j), c.ordens);
    }
    // "Pendentes": the open order with its done and open services alike
    j.edtLocal->clear();
    j.edtGrupo->clear();
    j.cbxTipo->setCurrentIndex(0);
    j.cbxImprimir->setCurrentIndex(1);
    EXPECT_EQ(Linhas(j, {QStringLiteral("DetOS"), QStringLiteral("DetDataReal")}),
              (QStringList{QStringLiteral("OS-A1|"), QStringLiteral("OS-P1|05/03/2026"), QStringLiteral("OS-P1|09/03/2026"), QStringLiteral("OS-P1|")}));
}

// The operator's filter goes through the offered columns, each to its own source column, and
// joins the options; "Ignorar filtro" drops it.
TEST_F(RelatorioDeOS, FiltroDoOperador)
{
    TRelatorioDeOS j;
    Marco(j);
    // a subassembly of its own compartment names the column twice, the service's is meant
    Sql(QStringLiteral("update ITOSINTERNASM set COMPARTIMENTO = 'MOT' where NUMOS = (select NUMOS from OSINTERNASM where CODOS = 'OS-P2')"));
    for (const auto &[filtro, imprimir, ignorar, ordens] :
         {std::tuple{"Modelo: CMH", 0, false, QStringList{QStringLiteral("OS-A1"), QStringLiteral("OS-P2")}},
          std::tuple{"Modelo: CMH", 1, false, QStringList{QStringLiteral("OS-A1")}},
          std::tuple{"Compartimento: MOT", 2, false, QStringList{QStringLiteral("OS-P2")}},
          std::tuple{"Equipamento: CR-01", 0, true, QStringList{QStringLiteral("OS-A1"), QStringLiteral("OS-C1"), QStringLiteral("OS-P1"), QStringLiteral("OS-P2")}},
          std::tuple{"Código: x' or 1=1 or 'x", 0, false, QStringList{}}}) {
        SCOPED_TRACE(filtro);
        j.memFiltro->setPlainText(QString::fromUtf8(filtro));
        j.cbxImprimir->setCurrentIndex(imprimir);
        j.cbxIgnorarFiltro->setChecked(ignorar);
        EXPECT_EQ(Ordens(j), ordens);
    }
}

// The whole page as printed: services done on two dates make two lines with the same request,
// two services done together one.
TEST_F(RelatorioDeOS, PaginaImpressa)
{
    TRelatorioDeOS j;
    Marco(j);
    j.edtLocal->setText(QStringLiteral("PAT"));
    j.edtGrupo->setText(QStringLiteral("CARG"));
    std::unique_ptr<TVisualizacaoDeRelatorio> tela(j.Visualizar());
    ASSERT_EQ(tela->Preparado().pages.size(), 1u);
    QStringList impresso;
    for (const auto &i : tela->Preparado().pages.front().items)
        if (i.name.startsWith(u"Cab") || i.name.startsWith(u"Det") || i.name == u"memTitulo" || i.name == u"memOpcoes")
            impresso << i.name + u'=' + i.text();
    EXPECT_EQ(impresso.join(u'\n'), QString::fromUtf8("memTitulo=Relatório de OS\n"
                                                      "memOpcoes=Período: 01/03/2026 até 31/03/2026\r\n"
                                                      "Grupo de Equipamento: CARG-Carregadeiras       Local: PAT-Pátio\n"
                                                      "CabSolicitacao=Solicitação\nCabRealizacao=Realização\n"
                                                      "CabOS=OS\nCabEquipamento=Equipamento\nCabDataSolic=Data\nCabMarcSolic=Marcação\n"
                                                      "CabDataReal=Data\nCabMarcReal=Marcação\n"
                                                      "DetOS=OS-C1\nDetEquipamento=CR-01\nDetDataSolic=10/03/2026\nDetMarcSolic=200\n"
                                                      "DetDataReal=11/03/2026\nDetMarcReal=210\n"
                                                      "DetOS=OS-P1\nDetEquipamento=CR-01\nDetDataSolic=02/03/2026\nDetMarcSolic=100\n"
                                                      "DetDataReal=05/03/2026\nDetMarcReal=110\n"
                                                      "DetOS=OS-P1\nDetEquipamento=CR-01\nDetDataSolic=02/03/2026\nDetMarcSolic=100\n"
                                                      "DetDataReal=09/03/2026\nDetMarcReal=150\n"
                                                      "DetOS=OS-P1\nDetEquipamento=CR-01\nDetDataSolic=02/03/2026\nDetMarcSolic=100\n"
                                                      "DetDataReal=\nDetMarcReal="));
}

// The PDF and the workbook print the preview's figures.
TEST_F(RelatorioDeOS, PdfEPlanilhaComOsNumerosDaPrevia)
{
    TRelatorioDeOS j;
    Marco(j);
    j.edtLocal->setText(QStringLiteral("PAT"));
    QTemporaryDir saida;
    const QString pdf = saida.filePath(QStringLiteral("os.pdf")), xlsx = saida.filePath(QStringLiteral("os.xlsx"));
    const QString texto = testsupport::TextoDoPdfExportado(j, pdf);
    for (const char *linha : {"OS-C1 +CR-01 +10/03/2026 +200 +11/03/2026 +210", "OS-P1 +CR-01 +02/03/2026 +100 +05/03/2026 +110",
                              "OS-P1 +CR-01 +02/03/2026 +100 +09/03/2026 +150"})
        EXPECT_TRUE(texto.contains(QRegularExpression(QString::fromLatin1(linha)))) << linha << "\n" << texto.toStdString();
    const QString celulas = testsupport::CelulasDaPlanilhaExportada(j, xlsx);
    for (const char *v : {"OS-C1", "OS-P1", "CR-01", "200", "210", "110", "150"})
        EXPECT_TRUE(celulas.contains(u'>' + QString::fromLatin1(v) + u'<')) << v;
}

// The options line names the group before the place when both are typed.
TEST_F(RelatorioDeOS, LinhaDasOpcoes)
{
    TTotalizacaoDeOSP j;
    Marco(j);
    const QString periodo = QString::fromUtf8("Período: 01/03/2026 até 31/03/2026\r\n");
    for (const auto &[local, grupo, linha] : {std::tuple{"", "", "Local: Todas       Grupo de Equipamento: Todos"},
                                              std::tuple{"", "CAM ", "Local: Todas       Grupo de Equipamento: CAM-Caminhões"},
                                              std::tuple{"OF1", "", "Local: OF1-Oficina       Grupo de Equipamento: Todos"},
                                              std::tuple{"OF1", "CAM", "Grupo de Equipamento: CAM-Caminhões       Local: OF1-Oficina"}}) {
        j.edtLocal->setText(QLatin1String(local));
        j.edtGrupo->setText(QLatin1String(grupo));
        EXPECT_EQ(j.DescricaoDasOpcoes(), periodo + QString::fromUtf8(linha));
    }
}

// The preventive totals count by the service kind: the automatic corrective is not one.
TEST_F(RelatorioDeOS, TotaisDasPreventivas)
{
    TTotalizacaoDeOSP j;
    Marco(j);
    const auto contar = [](const QString &condicao) {
        return QString::number(Contar(QStringLiteral("OSINTERNASM o join EQUIPSM e on e.PREFIXO = o.EQUIPAMENTO where o.TIPOSV = 'P' "
                                                     "and o.DATASOLIC >= '2026-03-01' and o.DATASOLIC < '2026-04-01'")
                                      + condicao));
    };
    for (const auto &[local, grupo, condicao] : {std::tuple{"", "", ""}, std::tuple{"", "CAM", " and e.grupo = 'CAM'"},
                                                 std::tuple{"PAT", "", " and o.Local = 'PAT'"}, std::tuple{"OF1", "", " and o.Local = 'OF1'"}}) {
        SCOPED_TRACE(condicao);
        j.edtLocal->setText(QLatin1String(local));
        j.edtGrupo->setText(QLatin1String(grupo));
        const QString c = QString::fromLatin1(condicao);
        EXPECT_EQ(Linhas(j, {QStringLiteral("DetTotal"), QStringLiteral("DetRealizadas"), QStringLiteral("DetPendentes")}),
                  QStringList{contar(c) + u'|' + contar(c + QStringLiteral(" and o.DATAFIM is not null")) + u'|'
                              + contar(c + QStringLiteral(" and o.DATAFIM is null"))});
    }
    EXPECT_EQ(contar({}), QStringLiteral("2"));
}

// The released preventive orders by equipment; one without the main service prints empty
// interval and due reading; one released later is listed at the next run.
TEST_F(RelatorioDeOS, OrdensLiberadas)
{
    TListagemDeOSLiberadas j;
    const QStringList colunas{QStringLiteral("DetOS"), QStringLiteral("DetData"), QStringLiteral("DetSequencia"), QStringLiteral("DetPrevisao")};
    EXPECT_EQ(Linhas(j, colunas), (QStringList{QStringLiteral("OS-P2|31/03/2026||"), QStringLiteral("OS-P1|02/03/2026|250|350")}));
    Sql(QStringLiteral("update OSINTERNASM set Liberada = 'S' where CODOS = 'OS-OLD'"));
    EXPECT_EQ(Linhas(j, colunas),
              (QStringList{QStringLiteral("OS-P2|31/03/2026||"), QStringLiteral("OS-OLD|15/02/2026|250|300"), QStringLiteral("OS-P1|02/03/2026|250|350")}));
}

}
