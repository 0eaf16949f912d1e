// The interventions reports on one fleet of two machines in two branches: the preventive items
// with realised and pending ones, and corrective orders on subassemblies of two types, with
// and without an operator (SQLite, and PostgreSQL in the _postgres run).
#include "Repositorio/core/Excecoes.h"
#include "fleet/os/FrotaDaOS.h"
#include "fleet/relatorios/RelIntervencoes.h"
#include "fleet/relatorios/RelatorioIntervencoes.h"

#include "../../Repositorio/reports/ItensPreparados.h"
#include "support/ExportacaoDeTexto.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using testsupport::textos;

namespace {

class Intervencoes : public FrotaDaOS {
protected:
    void SetUp() override
    {
        FrotaDaOS::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // accumulated meters 100..140 and 500..540 on 1..5 March
        Maquina(QStringLiteral("CR-01"), 1, {100, 110, 120, 130, 140}, QStringLiteral("PAT"));
        Maquina(QStringLiteral("CM-02"), 2, {500, 510, 520, 530, 540}, QStringLiteral("X2"));
        for (const char *sql : {
                 "insert into GRUPOEQSM (CODIGO, DESCRICAO) values ('CARG', 'Carregadeiras'), ('CAM', 'Caminhões')",
                 "update EQUIPSM set grupo = 'CARG' where PREFIXO = 'CR-01'",
                 "update EQUIPSM set grupo = 'CAM' where PREFIXO = 'CM-02'",
                 "insert into COMPARTSM (CODIGO, DESCRICAO) values ('MOT', 'Motor'), ('TRA', 'Transmissão')",
                 "insert into SUBCONJSM (CODIGO, COMPARTIMENTO, EQUIPAMENTO) values ('MT-1', 'MOT', 'CR-01'), ('MT-2', 'MOT', 'CR-01'), "
                 "('TR-1', 'TRA', 'CR-01')",
             })
            Sql(QString::fromUtf8(sql));
    }
    static void Ordem(const char *codigo, char tipoos, char tiposv, const char *equipamento, const char *data, const char *operador = nullptr)
    {
        Sql(QString::fromUtf8("insert into OSINTERNASM (CODOS, TIPOOS, TIPOSV, EQUIPAMENTO, DATASOLIC, Operador) values ('%1', '%2', '%3', '%4', '%5', %6)")
                .arg(QLatin1String(codigo), QChar::fromLatin1(tipoos), QChar::fromLatin1(tiposv), QLatin1String(equipamento), QLatin1String(data),
                     operador ? QStringLiteral("'%1'").arg(QLatin1String(operador)) : QStringLiteral("null")));
    }
    // An item: its service, kind, intervention type, subassembly code, compartment, interval,
    // planned date and meter, realisation date and typed meter.
    struct Item {
        const char *ordem, *servico;
        char tipo, tipoitem;
        const char *subconjunto, *compartimento;
        int horas;
        const char *previsao;
        double marcprev;
        const char *realizacao;
        double marcreal;
    };
    static void Itens(std::initializer_list<Item> itens)
    {
        const auto texto = [](const char *t) { return t ? QStringLiteral("'%1'").arg(QLatin1String(t)) : QStringLiteral("null"); };
        for (const Item &i : itens)
            Sql(QStringLiteral("insert into ITOSINTERNASM (NUMOS, CODSERVICO, TIPO, TIPOITEMOS, SUBCONJUNTO, COMPARTIMENTO, HORAS, DATAPREV, MARCPREV, "
                               "STATUS, DATAREAL, MARCREAL, SERVICO) select NUMOS, '%1', '%2', '%3', (select ID_SUBCONJ from SUBCONJSM where CODIGO = %4), "
                               "%5, %6, %7, %8, '%9', %10, %11, 'obs %1' from OSINTERNASM where CODOS = '%12'")
                    .arg(QLatin1String(i.servico), QChar::fromLatin1(i.tipo), QChar::fromLatin1(i.tipoitem), texto(i.subconjunto), texto(i.compartimento),
                         i.horas ? QString::number(i.horas) : QStringLiteral("null"), texto(i.previsao), QString::number(i.marcprev),
                         i.realizacao ? QStringLiteral("R") : QStringLiteral("P"))
                    .arg(texto(i.realizacao), i.realizacao ? QString::number(i.marcreal) : QStringLiteral("null"), QLatin1String(i.ordem)));
    }
    template <class J> static void Marco(J &j)
    {
        j.edtDataini->setDate(QDate(2026, 3, 1));
        j.edtDatafim->setDate(QDate(2026, 3, 31));
    }
    // Each printed line: its cells joined by "|"; none when the report asks whether to go on
    // without rows.
    static QStringList Linhas(TRelatorioBase &j, const QStringList &colunas)
    {
        std::unique_ptr<TVisualizacaoDeRelatorio> tela;
        try {
            tela.reset(j.Visualizar());
        } catch (const EAbort &) {
            return {};
        }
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
};

// The preventive orders: items realised with a typed 0 and with a reading, one pending, a
// second machine in the other branch; a corrective and an order of February never listed.
class IntervencoesPreventivas : public Intervencoes {
protected:
    void SetUp() override
    {
        Intervencoes::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        Ordem("OS-P1", 'A', 'P', "CR-01", "2026-03-02 09:00:00");
        Ordem("OS-P2", 'A', 'P', "CM-02", "2026-03-31 15:00:00");
        Ordem("OS-C1", 'M', 'C', "CR-01", "2026-03-03 10:00:00");
        Ordem("OS-OLD", 'A', 'P', "CR-01", "2026-02-20 10:00:00");
        Itens({{"OS-P1", "RV01", 'P', 'R', nullptr, "MOT", 250, "2026-03-03", 105, "2026-03-04", 0},
               {"OS-P1", "LB01", 'P', 'L', nullptr, nullptr, 100, "2026-03-04", 115, "2026-03-05", 999},
               {"OS-P1", "LB02", 'P', 'L', nullptr, nullptr, 100, "2026-03-06", 125, nullptr, 0},
               {"OS-P2", "RV01", 'P', 'R', nullptr, nullptr, 250, "2026-03-07", 505, nullptr, 0},
               {"OS-C1", "LB01", 'C', 'L', nullptr, nullptr, 0, "2026-03-03", 110, "2026-03-03", 111},
               {"OS-OLD", "RV01", 'P', 'R', nullptr, nullptr, 250, "2026-02-21", 90, nullptr, 0}});
    }
    static QStringList ItensImpressos(TRelatorioIntervencoes &j) { return Linhas(j, {QStringLiteral("DetOS"), QStringLiteral("DetServico")}); }
};

// The situation, the place and the branch choose the items; only preventive orders, whatever
// the filter; typed codes reach the statement as values.
TEST_F(IntervencoesPreventivas, OpcoesEscolhemOsItens)
{
    TRelatorioIntervencoes j;
    Marco(j);
    const QString rv1 = QString::fromUtf8("OS-P1|Revisão"), lb1 = QString::fromUtf8("OS-P1|Troca de óleo"), lb2 = QStringLiteral("OS-P1|Filtro"),
                  rv2 = QString::fromUtf8("OS-P2|Revisão");
    struct Caso {
        int imprimir;
        const char *filial, *local, *filtro;
        QStringList itens;
    };
    for (const Caso &c : {Caso{0, "", "", "", {rv2, rv1, lb1, lb2}}, Caso{1, "", "", "", {rv2, lb2}}, Caso{2, "", "", "", {rv1, lb1}},
                          Caso{0, "", "PAT", "", {rv1, lb1, lb2}}, Caso{0, "02", "", "", {rv2}}, Caso{1, "01", "", "", {lb2}},
                          Caso{0, "01", "X2", "", {}}, Caso{0, "0' or '1'='1", "", "", {}},
                          Caso{0, "", "", "Prefixo: CR-01", {rv1, lb1, lb2}}, Caso{0, "", "", "Cod Serviço: LB01", {lb1}},
                          Caso{2, "", "", "Código do compartimento: MOT", {rv1}}}) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3 %4").arg(c.imprimir).arg(QLatin1String(c.filial), QLatin1String(c.local), QString::fromUtf8(c.filtro)).toStdString());
        j.edtImprimir->setCurrentIndex(c.imprimir);
        j.edtFilial->setText(QLatin1String(c.filial));
        j.edtLocal->setText(QLatin1String(c.local));
        j.memFiltro->setPlainText(QString::fromUtf8(c.filtro));
        EXPECT_EQ(ItensImpressos(j), c.itens);
    }
}

// With the real meter ticked a typed 0 stays 0 and a reading becomes the vehicle's accumulated
// meter on the realisation day; unticked the typed meters print.
TEST_F(IntervencoesPreventivas, MarcacaoReal)
{
    TRelatorioIntervencoes j;
    Marco(j);
    j.edtLocal->setText(QStringLiteral("PAT"));
    j.edtImprimir->setCurrentIndex(2);
    const QString acumulado = QString::number(Valor(QString::fromUtf8("select dbo.ObterAcumuladoVeiculoNaData(1, '2026-03-05')")).toDouble());
    ASSERT_EQ(acumulado, QStringLiteral("140"));
    j.cbxReal->setChecked(true);
    EXPECT_EQ(Linhas(j, {QStringLiteral("DetOS"), QStringLiteral("DetMarcReal")}), (QStringList{QStringLiteral("OS-P1|0"), QStringLiteral("OS-P1|") + acumulado}));
    j.cbxReal->setChecked(false);
    EXPECT_EQ(Linhas(j, {QStringLiteral("DetOS"), QStringLiteral("DetMarcReal")}), (QStringList{QStringLiteral("OS-P1|0"), QStringLiteral("OS-P1|999")}));
}

// The options lines: the pending items carry no meter note; a place prints its description.
TEST_F(IntervencoesPreventivas, LinhaDasOpcoes)
{
    TRelatorioIntervencoes j;
    Marco(j);
    const QString periodo = QString::fromUtf8("Período de: 01/03/2026 até: 31/03/2026\r\n");
    for (const auto &[imprimir, local, real, texto] :
         {std::tuple{0, "", true, "Todas as intervenções\r\nTodos os locais\r\nConsiderando acumulado real de realização"},
          std::tuple{1, "", true, "Intervenções não realizadas\r\nTodos os locais"},
          std::tuple{1, "PAT", false, "Intervenções não realizadas\r\nPátio"},
          std::tuple{2, "OF1", false, "Intervenções realizadas\r\nOficina\r\nConsiderando acumulado informado na realização"}}) {
        j.edtImprimir->setCurrentIndex(imprimir);
        j.edtLocal->setText(QLatin1String(local));
        j.cbxReal->setChecked(real);
        EXPECT_EQ(j.DescricaoDasOpcoes(), periodo + QString::fromUtf8(texto));
    }
}

// The PDF and the workbook print the preview's figures.
TEST_F(IntervencoesPreventivas, PdfEPlanilhaComOsNumerosDaPrevia)
{
    TRelatorioIntervencoes j;
    Marco(j);
    j.edtLocal->setText(QStringLiteral("PAT"));
    j.cbxReal->setChecked(true);
    const QStringList previa = Linhas(j, {QStringLiteral("DetPrefixo"), QStringLiteral("DetMarcPrev"), QStringLiteral("DetMarcReal")});
    ASSERT_EQ(previa, (QStringList{QStringLiteral("CR-01|105|0"), QStringLiteral("CR-01|115|140"), QStringLiteral("CR-01|125|")}));
    QTemporaryDir saida;
    const QString pdf = saida.filePath(QStringLiteral("i.pdf")), xlsx = saida.filePath(QStringLiteral("i.xlsx"));
    const QString texto = testsupport::TextoDoPdfExportado(j, pdf);
    for (const char *linha : {"03/03/2026 +105 +04/03/2026 +0 +OS-P1 +CR-01", "04/03/2026 +115 +05/03/2026 +140 +OS-P1 +CR-01"})
        EXPECT_TRUE(texto.contains(QRegularExpression(QString::fromLatin1(linha)))) << linha << "\n" << texto.toStdString();
    const QString celulas = testsupport::CelulasDaPlanilhaExportada(j, xlsx);
    for (const char *v : {"OS-P1", "CR-01", "105", "115", "140"})
        EXPECT_TRUE(celulas.contains(u'>' + QString::fromLatin1(v) + u'<')) << v;
}

// The corrective orders of March (and one of April): an order with two items on subassemblies
// of one type and one of another, a generated one without operator, one of the second machine
// with an item on no subassembly, one with only such an item, and a preventive item.
class TotaisDeIntervencoes : public Intervencoes {
protected:
    void SetUp() override
    {
        Intervencoes::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        Ordem("2026PAT0001C", 'M', 'C', "CR-01", "2026-03-02", "JOAO");
        Ordem("2026PAT0002C", 'A', 'C', "CR-01", "2026-03-03");
        Ordem("2026OF100003C", 'M', 'C', "CM-02", "2026-03-04", "JOAO");
        Ordem("2026OF100004C", 'M', 'C', "CM-02", "2026-03-05", "ANA");
        Ordem("2026PAT0005C", 'M', 'C', "CR-01", "2026-03-30", "ANA");
        Itens({{"2026PAT0001C", "LB01", 'C', 'L', "MT-1", nullptr, 250, "2026-03-04", 105, "2026-03-05", 140},
               {"2026PAT0001C", "LB01", 'C', 'L', "MT-2", nullptr, 250, "2026-03-05", 106, "2026-03-06", 141},
               {"2026PAT0001C", "RV01", 'C', 'R', "TR-1", nullptr, 500, "2026-03-03", 107, "2026-03-07", 143},
               {"2026PAT0001C", "LB02", 'P', 'L', "MT-1", nullptr, 100, "2026-03-02", 100, "2026-03-06", 142},
               // planned in February: counted by realisation, not listed by plan
               {"2026PAT0002C", "LB01", 'C', 'L', "MT-1", nullptr, 250, "2026-02-27", 90, "2026-03-07", 143},
               // realised without an interval
               {"2026OF100003C", "RV01", 'C', 'R', "TR-1", nullptr, 0, "2026-03-07", 520, "2026-03-08", 530},
               {"2026OF100003C", "LB02", 'C', 'L', nullptr, "MOT", 100, "2026-03-07", 520, "2026-03-08", 530},
               {"2026OF100004C", "LB02", 'C', 'L', nullptr, nullptr, 100, "2026-03-08", 530, "2026-03-09", 535},
               {"2026PAT0005C", "LB01", 'C', 'L', "MT-1", nullptr, 250, "2026-03-31", 150, "2026-04-02", 150}});
    }
    static QStringList Totais(TRelIntervencao &j)
    {
        return Linhas(j, {QStringLiteral("DetTipo"), QStringLiteral("DetGrupo"), QStringLiteral("DetQuantidade")});
    }
};

// An order counts once per subassembly type and group, whatever its items of that type; the
// kind of order and the operator's filter restrict by both.
TEST_F(TotaisDeIntervencoes, PorTipoDeSubConjunto)
{
    TRelIntervencao j(intervencoes::Membro::TipoDeSubConjunto);
    Marco(j);
    // the distinct orders per type and group, counted here from the items
    const auto contar = [](const char *compartimento, const char *grupo, const char *tipoos) {
        return Valor(QStringLiteral("select count(distinct o.NUMOS) from OSINTERNASM o join ITOSINTERNASM i on i.NUMOS = o.NUMOS "
                                    "join EQUIPSM e on e.PREFIXO = o.EQUIPAMENTO left join SUBCONJSM s on s.ID_SUBCONJ = i.SUBCONJUNTO "
                                    "where i.TIPO = 'C' and i.DATAREAL < '2026-04-01' and coalesce(s.COMPARTIMENTO, '') = '%1' and e.grupo = '%2' "
                                    "and o.TIPOOS like '%3'")
                         .arg(QLatin1String(compartimento), QLatin1String(grupo), QLatin1String(tipoos)))
            .toString();
    };
    const QString car = QStringLiteral("Carregadeiras"), cam = QString::fromUtf8("Caminhões");
    ASSERT_EQ(contar("MOT", "CARG", "%"), QStringLiteral("2"));
    struct Caso {
        int tipo;
        const char *filtro;
        QStringList linhas;
    };
    for (const Caso &c :
         {Caso{0, "", {QString::fromUtf8("|") + cam + QString::fromUtf8("|") + contar("", "CAM", "%"), QString::fromUtf8("Motor|") + car + u'|' + contar("MOT", "CARG", "%"),
                       QString::fromUtf8("Transmissão|") + cam + u'|' + contar("TRA", "CAM", "%"),
                       QString::fromUtf8("Transmissão|") + car + u'|' + contar("TRA", "CARG", "%")}},
          Caso{1, "", {QString::fromUtf8("|") + cam + QString::fromUtf8("|") + contar("", "CAM", "M"), QString::fromUtf8("Motor|") + car + u'|' + contar("MOT", "CARG", "M"),
                       QString::fromUtf8("Transmissão|") + cam + QString::fromUtf8("|1"), QString::fromUtf8("Transmissão|") + car + QString::fromUtf8("|1")}},
          Caso{2, "", {QString::fromUtf8("Motor|") + car + QString::fromUtf8("|1")}},
          Caso{1, "Tipo de SubConjunto: TRA", {QString::fromUtf8("Transmissão|") + cam + QString::fromUtf8("|1"), QString::fromUtf8("Transmissão|") + car + QString::fromUtf8("|1")}},
          Caso{0, "Grupo: CAM\nLocal: X2", {QString::fromUtf8("|") + cam + QString::fromUtf8("|2"), QString::fromUtf8("Transmissão|") + cam + QString::fromUtf8("|1")}},
          Caso{0, "Local: x' or 1=1 or 'x", {}}}) {
        SCOPED_TRACE(QString::fromUtf8(c.filtro).toStdString() + " " + std::to_string(c.tipo));
        j.cbxTipo->setCurrentIndex(c.tipo);
        j.memFiltro->setPlainText(QString::fromUtf8(c.filtro));
        EXPECT_EQ(Totais(j), c.linhas);
    }
}

// The totals of the other members and the sums their footers print.
TEST_F(TotaisDeIntervencoes, PorEquipamentoOperadorEServico)
{
    {
        TRelIntervencao j(intervencoes::Membro::Operador);
        Marco(j);
        // the order of ANA has only an item on no subassembly
        EXPECT_EQ(Linhas(j, {QStringLiteral("DetOperador"), QStringLiteral("DetQuantidade")}), (QStringList{QStringLiteral("JOAO|2"), QStringLiteral("Sem operador|1")}));
        std::unique_ptr<TVisualizacaoDeRelatorio> tela(j.Visualizar());
        EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("TotalGeral")), QStringList{QStringLiteral("3")});
        EXPECT_EQ(j.DescricaoDasOpcoes(), QString::fromUtf8("Período: 01/03/2026 até 31/03/2026"));
    }
    {
        TRelIntervencao j(intervencoes::Membro::Equipamento);
        Marco(j);
        EXPECT_EQ(Linhas(j, {QStringLiteral("DetEquipamento"), QStringLiteral("DetTipo"), QStringLiteral("DetQuantidade")}),
                  (QStringList{QStringLiteral("CM-02||1"), QStringLiteral("CM-02|Motor|1"), QString::fromUtf8("CM-02|Transmissão|1"),
                               QStringLiteral("CR-01|Motor|2"), QString::fromUtf8("CR-01|Transmissão|1")}));
        std::unique_ptr<TVisualizacaoDeRelatorio> tela(j.Visualizar());
        EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("Total")), (QStringList{QStringLiteral("3"), QStringLiteral("3")}));
        EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("TotalGeral")), QStringList{QStringLiteral("6")});
        // the kind of the item: the preventive item of the first order alone
        j.cbxTipo->setCurrentIndex(2);
        EXPECT_EQ(Linhas(j, {QStringLiteral("DetEquipamento"), QStringLiteral("DetTipo"), QStringLiteral("DetQuantidade")}),
                  QStringList{QStringLiteral("CR-01|Motor|1")});
    }
    {
        // two orders of one machine with one service on one type count once
        TRelIntervencao j(intervencoes::Membro::Servico);
        Marco(j);
        EXPECT_EQ(Linhas(j, {QStringLiteral("DetCodigo"), QStringLiteral("DetDescricao"), QStringLiteral("DetQuantidade")}),
                  (QStringList{QString::fromUtf8("LB01|Troca de óleo|1"), QStringLiteral("LB02|Filtro|1"), QString::fromUtf8("RV01|Revisão|2")}));
    }
}

// The listings: bounded by the planned date, the one by equipment without items of no
// interval, each order of the table, the codes grouped by their length.
TEST_F(TotaisDeIntervencoes, Listagens)
{
    using intervencoes::kOrdensDasListagens;
    const QString o3 = QStringLiteral("2026-OF1-00003-C"), o4 = QStringLiteral("2026-OF1-00004-C"), p1 = QStringLiteral("2026-PAT-0001-C"),
                  p5 = QStringLiteral("2026-PAT-0005-C");
    {
        TRelIntervencao j(intervencoes::Membro::RealizadaPorEquipamento);
        Marco(j);
        const QStringList colunas{QStringLiteral("DetEquipamento"), QStringLiteral("DetServico"), QStringLiteral("detCodos")};
        // the order planned in February and the item without interval are left out; the
        // one planned in March and realised in April stays
        const QStringList porRealizacao{QString::fromUtf8("CM-02|LB02|") + o3, QString::fromUtf8("CM-02|LB02|") + o4, QString::fromUtf8("CR-01|LB01|") + p1, QString::fromUtf8("CR-01|LB01|") + p1, QString::fromUtf8("CR-01|RV01|") + p1,
                                        QString::fromUtf8("CR-01|LB01|") + p5};
        const QStringList porSolicitacao{QString::fromUtf8("CM-02|LB02|") + o3, QString::fromUtf8("CM-02|LB02|") + o4, QString::fromUtf8("CR-01|RV01|") + p1, QString::fromUtf8("CR-01|LB01|") + p1, QString::fromUtf8("CR-01|LB01|") + p1,
                                         QString::fromUtf8("CR-01|LB01|") + p5};
        for (int i = 0; i < 5; ++i) {
            SCOPED_TRACE(kOrdensDasListagens[i].titulo);
            j.rgpOrdem->setCurrentIndex(i);
            QStringList linhas = Linhas(j, colunas);
            EXPECT_EQ(linhas.size(), 6);
            if (i == 0)
                EXPECT_EQ(linhas, porRealizacao);
            if (i == 1)
                EXPECT_EQ(linhas, porSolicitacao);
            if (i == 2) {
                for (QString &l : linhas)
                    l.truncate(10);
                EXPECT_EQ(linhas, (QStringList{QStringLiteral("CM-02|LB02"), QStringLiteral("CM-02|LB02"), QStringLiteral("CR-01|LB01"),
                                               QStringLiteral("CR-01|LB01"), QStringLiteral("CR-01|LB01"), QStringLiteral("CR-01|RV01")}));
            }
            EXPECT_EQ(j.DescricaoDaOrdem(), QStringLiteral("Ordem: ") + QString::fromUtf8(kOrdensDasListagens[i].titulo));
        }
        // the kind of order and the operator's filter together
        j.rgpOrdem->setCurrentIndex(0);
        j.memFiltro->setPlainText(QStringLiteral("equipamento: CM-02"));
        j.cbxTipo->setCurrentIndex(1);
        EXPECT_EQ(Linhas(j, colunas), porRealizacao.mid(0, 2));
        j.cbxTipo->setCurrentIndex(2);
        EXPECT_EQ(Linhas(j, colunas), QStringList{});
    }
    {
        TRelIntervencao j(intervencoes::Membro::RealizadaPorSubConjunto);
        Marco(j);
        const QStringList colunas{QStringLiteral("DetTipo"), QStringLiteral("DetServico"), QStringLiteral("DetMarcprev"), QStringLiteral("detCodos")};
        // the planned meter is the vehicle's reading on the planned date
        const auto leitura = [](int veiculo, const char *dia) {
            return QString::number(Valor(QStringLiteral("select dbo.ObterMedidorVeiculoNaData(%1, '%2')").arg(veiculo).arg(QLatin1String(dia))).toDouble());
        };
        const QString lb = QString::fromUtf8("LB01 - Troca de óleo"), rv = QString::fromUtf8("RV01 - Revisão");
        for (int i = 0; i < 5; ++i) {
            SCOPED_TRACE(kOrdensDasListagens[i].titulo);
            j.rgpOrdem->setCurrentIndex(i);
            const QStringList linhas = Linhas(j, colunas);
            // the item without interval stays; the items planned in February or on no subassembly do not
            EXPECT_EQ(linhas.size(), 5);
            if (i == 0)
                EXPECT_EQ(linhas, (QStringList{QString::fromUtf8("MOT|") + lb + u'|' + leitura(1, "2026-03-04") + u'|' + p1, QString::fromUtf8("MOT|") + lb + u'|' + leitura(1, "2026-03-31") + u'|' + p5,
                                               QString::fromUtf8("MOT|") + lb + u'|' + leitura(1, "2026-03-05") + u'|' + p1, QString::fromUtf8("TRA|") + rv + u'|' + leitura(1, "2026-03-03") + u'|' + p1,
                                               QString::fromUtf8("TRA|") + rv + u'|' + leitura(2, "2026-03-07") + u'|' + o3}));
        }
        EXPECT_EQ(j.DescricaoDasOpcoes(), QString::fromUtf8("Período: 01/03/2026 até 31/03/2026"));
        // the offered fields test the listing's own columns
        j.rgpOrdem->setCurrentIndex(4);
        j.memFiltro->setPlainText(QStringLiteral("SubConjunto: MT-2\nModelo: CAT"));
        EXPECT_EQ(Linhas(j, colunas), QStringList{QString::fromUtf8("MOT|") + lb + u'|' + leitura(1, "2026-03-05") + u'|' + p1});
    }
}

}
