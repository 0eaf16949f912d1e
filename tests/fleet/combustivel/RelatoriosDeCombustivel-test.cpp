// The lubrication and fuelling reports on one small company (SQLite, and PostgreSQL in the
// _postgres run): each total against the sum of the stored rows.
#include "fleet/combustivel/relatorios/RelatoriosDeCombustivel.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/reports/Exportacao.h"
#include "support/ExportacaoDeTexto.h"
#include "platform/db/Connection.h"
#include "platform/db/Field.h"
#include "support/ModuloConectado.h"

#include "../../Repositorio/reports/ItensPreparados.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QPushButton>
#include <QLineEdit>
#include <gtest/gtest.h>

using combustivel_relatorios::Membro;
using testsupport::textos;

namespace {

// "1.234,50" as printed, back to a number
double Numero(QString texto)
{
    texto.remove(u'.').replace(u',', u'.');
    return texto.trimmed().toDouble();
}

QList<double> Numeros(const QStringList &textos)
{
    QList<double> r;
    for (const QString &t : textos)
        r << Numero(t);
    return r;
}

class RelatoriosDeCombustivel : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        if (!ModuloDados)
            GTEST_SKIP() << "sem servidor PostgreSQL";
        // 1 a tractor lubricated in March (engine top-ups, a hydraulic change) and fuelled once;
        // 2 a truck fuelled four times, the third at a reading that did not move; 3 fuelled once
        for (const char *sql : {
                 "insert into LOCAL (LOCAL, DESCLOC, FILIAL) values ('01', 'Obra 1', '001')",
                 "insert into Veículo (Veículo, Descrição, UnidadeMedidor, MODELO, Local, Placa) values (1, 'Trator', 'H', 'M1', '01', 'AAA1111'), "
                 "(2, 'Caminhão', 'K', 'M2', '01', 'BBB2222'), (3, 'Pá', 'H', 'M2', '01', 'CCC3333')",
                 "insert into EQUIPSM (Veículo, PREFIXO) values (1, 'E1'), (2, 'E2'), (3, 'E3')",
                 "insert into COMPARTSM (CODIGO, DESCRICAO) values ('MOT', 'Motor'), ('HID', 'Hidráulico')",
                 "insert into COMPARTMOD (Modelo, Compartimento, LimiteDeConsumo) values ('M1', 'MOT', 0.075)",
                 "insert into COMPARTMOD (Modelo, Compartimento) values ('M1', 'HID')",
                 "insert into REF (NUMREF, IDENT, e_Combustivel) values (5, 'Diesel', 'S'), (8, 'Óleo 15W40', 'N')",
                 "insert into CADASTRO (NUMCAD, NOMECAD, Cidade, ESTADO) values (70, 'Posto Central', 'Cuiabá', 'MT'), (80, 'João Motorista', '', 'MT')",
                 "insert into RegMarcV (Veículo, Data, Medidor, Acumulado, Tabela) values (1, '2024-02-25', 100, 100, 'regmarcv'), "
                 "(1, '2024-03-31', 300, 300, 'regmarcv'), (2, '2024-03-02', 1000, 1000, 'regmarcv'), (2, '2024-03-05', 1400, 1400, 'regmarcv'), "
                 "(2, '2024-03-12', 2000, 2000, 'regmarcv'), (3, '2024-03-04', 500, 500, 'regmarcv')",
                 "insert into DOCREC (NUMINT, Tipo, DATAEMI, Veículo, Odômetro, CodMotorista) values "
                 "(11, 'Lubrificação interna', '2024-03-05', 1, 150, null), (12, 'Abastecimento interno', '2024-03-10', 1, 200, 80), "
                 "(13, 'Abastecimento interno', '2024-03-05', 2, 1400, 80), (14, 'Abastecimento interno', '2024-03-12', 2, 2000, 80), "
                 "(15, 'Lubrificação interna', '2024-04-02', 1, 310, null)"})
            ModuloDados->Empresa.execute(QString::fromUtf8(sql));
        const QString motor = QStringLiteral("(select Id_COMPARTMOD from COMPARTMOD where Compartimento = 'MOT')");
        const QString hidraulico = QStringLiteral("(select Id_COMPARTMOD from COMPARTMOD where Compartimento = 'HID')");
        for (const QString &sql : {
                 QString::fromUtf8("insert into DOCRECIT (NUMINT, NUMREF, QTDE, VALOR, COMPARTIMENTO, ModoDeLubrificação) values "
                                   "(11, 8, 10, 20, %1, 'R'), (11, 8, 20, 20, %2, 'T'), (12, 5, 5, 6, %1, 'R'), (15, 8, 7, 20, %1, 'R')")
                     .arg(motor, hidraulico),
                 QStringLiteral("insert into DOCRECIT (NUMINT, NUMREF, QTDE, VALOR) values (13, 5, 40, 5), (14, 5, 50, 5.2)"),
                 QStringLiteral("insert into DOCPAG (NUMINT, Tipo, FORNECEDOR, DATAEMI, Veículo, Odômetro, NUMDOC, CodMotorista) values "
                                "(101, 'Abastecimento externo', 70, '2024-03-02', 2, 1000, '501', 80), "
                                "(102, 'Abastecimento externo', 70, '2024-03-08', 2, 1400, '502', 80), "
                                "(103, 'Abastecimento externo', 70, '2024-03-04', 3, 500, '503', null)"),
                 // the oil bought at the station is no fuel
                 QStringLiteral("insert into DOCPAGCP (NUMINT, NUMREF, QTDE, VALOR) values (101, 5, 50, 250), (102, 5, 30, 156), (102, 8, 2, 60), "
                                "(103, 5, 20, 100)"),
                 // two trips of the truck: the first with an internal and an external fuelling
                 QStringLiteral("insert into DOCREC (NUMINT, Tipo, DATAEMI, Veículo, NUMDOC, LOCCOLETA, LOCENTREGA) values "
                                "(20, 'Conhecimento de transporte', '2024-03-04', 2, 900, 'Pedreira', 'Obra 1'), "
                                "(21, 'Conhecimento de transporte', '2024-03-11', 2, 901, 'Pedreira', 'Obra 2')"),
                 QStringLiteral("insert into DocViagens (Chave_Docrec, InicioJornada, FimJornada, KmInicial, KmFinal) values "
                                "(20, '2024-03-04 08:00', '2024-03-08 18:00', 1000, 1600), (21, '2024-03-11 07:00', '2024-03-12 19:00', 2000, 2500)"),
                 QStringLiteral("update DOCREC set VinculoCTR = 20 where NUMINT = 13"), QStringLiteral("update DOCPAG set VinculoCTR = 20 where NUMINT = 102"),
                 QStringLiteral("update DOCREC set VinculoCTR = 21 where NUMINT = 14"),
                 QStringLiteral("insert into COMPARTMODCP (Id_COMPARTMOD, NUMREF, Qtde) select Id_COMPARTMOD, 8, 20 from COMPARTMOD where Compartimento = 'MOT'")})
            ModuloDados->Empresa.execute(sql);
    }
    double Valor(const QString &sql)
    {
        db::Dataset d;
        d.setConnection(&ModuloDados->Empresa);
        d.setLockType(db::LockType::ReadOnly);
        d.setSql(sql);
        d.open();
        return d.field(0).asFloat();
    }
    static std::unique_ptr<TVisualizacaoDeRelatorio> Visualizar(TRelatorioDeCombustivel &j)
    {
        if (j.edtDataini) {
            j.edtDataini->setDate(QDate(2024, 3, 1));
            j.edtDatafim->setDate(QDate(2024, 3, 31));
        }
        return std::unique_ptr<TVisualizacaoDeRelatorio>(j.Visualizar());
    }
    static QStringList Linhas(const report::PreparedReport &r, const QStringList &memos)
    {
        QList<QStringList> colunas;
        for (const QString &m : memos)
            colunas << textos(r, m);
        QStringList linhas;
        for (qsizetype i = 0; i < colunas.value(0).size(); ++i) {
            QStringList l;
            for (const QStringList &c : colunas)
                l << c.value(i);
            linhas << l.join(u'|');
        }
        return linhas;
    }
};

// The printed sums of a cross table's columns, per group and strip, added up.
double SomaDasColunas(const report::PreparedReport &r, int colunas)
{
    double soma = 0;
    for (int k = 1; k <= colunas; ++k)
        for (const double v : Numeros(textos(r, QStringLiteral("GruQtde%1").arg(k))))
            soma += v;
    return soma;
}

// The monthly cross tables: a line per vehicle, a column per compartment (the truck's fuellings
// have none), each cell the sum. "Apenas consumo" counts the replenishments only; unticked, the
// hydraulic change and the truck's fuellings add. The per hour report divides by the run of the
// period (300 − 100) and leaves the fuellings out.
TEST_F(RelatoriosDeCombustivel, LubrificacaoPorMesEPorHora)
{
    struct Caso {
        Membro membro;
        bool apenasConsumo;
        QStringList colunas, linhas;
    } casos[] = {
        {Membro::ConsumoMensal, true, {QStringLiteral("MOT")}, {QStringLiteral("E1|200,00|300,00|15,00|||")}},
        {Membro::ConsumoMensal,
         false,
         {QString(), QStringLiteral("HID"), QStringLiteral("MOT")},
         {QStringLiteral("E1|200,00|300,00||20,00|15,00|"), QStringLiteral("E2|1.000,00|2.000,00|90,00|||")}},
        {Membro::ConsumoMensalPorHora, true, {QStringLiteral("MOT")}, {QStringLiteral("E1|200,00|300,00|0,05|||")}},
        {Membro::ConsumoMensalPorHora, false, {QStringLiteral("HID"), QStringLiteral("MOT")}, {QStringLiteral("E1|200,00|300,00|0,10|0,05||")}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(int(c.membro) * 10 + c.apenasConsumo);
        TRelatorioDeCombustivel j(c.membro);
        j.cbxApenasConsumo->setChecked(c.apenasConsumo);
        const auto tela = Visualizar(j);
        const report::PreparedReport &r = tela->Preparado();
        QStringList colunas;
        for (int k = 1; k <= 4; ++k)
            if (const QStringList t = textos(r, QStringLiteral("CabCodigo%1").arg(k)); !t.isEmpty() && k <= c.colunas.size())
                colunas << t.first();
        EXPECT_EQ(colunas, c.colunas);
        EXPECT_EQ(Linhas(r, {QStringLiteral("DetPrefixo"), QStringLiteral("DetHoras"), QStringLiteral("DetAcumulado"), QStringLiteral("DetQtde1"),
                             QStringLiteral("DetQtde2"), QStringLiteral("DetQtde3"), QStringLiteral("DetQtde4")}),
                  c.linhas);
        if (c.membro == Membro::ConsumoMensal) {
            const double soma = Valor(QString::fromUtf8("select sum(it.QTDE) from DOCREC d join DOCRECIT it on it.NUMINT = d.NUMINT "
                                                        "where d.DATAEMI < '2024-04-01' and d.Tipo in ('Lubrificação interna', 'Abastecimento interno') %1")
                                          .arg(c.apenasConsumo ? QString::fromUtf8("and it.ModoDeLubrificação = 'R'") : QString()));
            EXPECT_DOUBLE_EQ(SomaDasColunas(r, 4), soma);
            EXPECT_TRUE(j.DescricaoDasOpcoes().endsWith(c.apenasConsumo ? QStringLiteral("Mostrando apenas consumo.\r\n")
                                                                        : QString::fromUtf8("Mostrando totalização.\r\n")));
        }
    }
    // the whole table as the text export writes it
    TRelatorioDeCombustivel j(Membro::ConsumoMensal);
    j.edtDataini->setDate(QDate(2024, 3, 1));
    j.edtDatafim->setDate(QDate(2024, 3, 31));
    auto anterior = DefinirDialogoDeExportacao([&j](QWidget *, const QString &, const QString &, const QList<TTipoExportacao> &, TTipoExportacao) {
        return std::optional<TArquivoDeExportacao>({j.edtExportacao->text(), TTipoExportacao::Texto});
    });
    const QByteArray texto = testsupport::ExportarTexto(j);
    DefinirDialogoDeExportacao(anterior);
    testsupport::CompararComOEsperado(texto, QStringLiteral("fleet/combustivel/golden/LubrificacaoMensal.txt"));
}

// Five compartments fit a strip; a sixth starts another strip of the same lines, with its own
// titles and sums. A compartment averaged but absent from the lines still gets its column.
TEST(TabelaCruzada, FaixasDeColunasPorGrupo)
{
    using combustivel_relatorios::TColunaCruzada;
    using combustivel_relatorios::TLinhaDeOrigem;
    const auto linha = [](const char *grupo, QVariantList l, const char *codigo, const char *descricao, double q) {
        return TLinhaDeOrigem{QString::fromLatin1(grupo), std::move(l), {QString::fromLatin1(codigo), QString::fromUtf8(descricao)}, q};
    };
    const std::vector<TLinhaDeOrigem> origem{
        linha("1", {2, QStringLiteral("b")}, "MOT", "Motor", 4), linha("1", {1, QStringLiteral("a")}, "HID", "Hidráulico", 2),
        linha("1", {2, QStringLiteral("b")}, "MOT", "Motor", 1), linha("1", {1, QStringLiteral("a")}, "", "Evoluções", 0),
        linha("1", {QVariant(), QStringLiteral("z")}, "", "Abastecimento externo", 30),
        linha("2", {1, QStringLiteral("a")}, "C1", "", 1), linha("2", {1, QStringLiteral("a")}, "C2", "", 1),
        linha("2", {1, QStringLiteral("a")}, "C3", "", 1), linha("2", {1, QStringLiteral("a")}, "C4", "", 1),
        linha("2", {1, QStringLiteral("a")}, "C5", "", 1), linha("2", {1, QStringLiteral("a")}, "C6", "", 6)};
    const auto faixas = combustivel_relatorios::CruzarLinhas(origem, {{QStringLiteral("1"), {TColunaCruzada{QStringLiteral("TRA"), QStringLiteral("Transmissão")}}}}, 5, true);
    struct Esperada {
        const char *grupo;
        int faixa;
        QStringList colunas;  // code, or description without one
        QStringList linhas;   // the line's first value, then the cells
    } esperadas[] = {
        {"1", 0, {QStringLiteral("Abastecimento externo"), QString::fromUtf8("Evoluções"), QStringLiteral("HID"), QStringLiteral("MOT"), QStringLiteral("TRA")},
         {QStringLiteral("-|30||||"), QStringLiteral("1||0|2||"), QStringLiteral("2||||5|")}},
        {"2", 0, {QStringLiteral("C1"), QStringLiteral("C2"), QStringLiteral("C3"), QStringLiteral("C4"), QStringLiteral("C5")}, {QStringLiteral("1|1|1|1|1|1")}},
        {"2", 1, {QStringLiteral("C6")}, {QStringLiteral("1|6")}},
    };
    ASSERT_EQ(faixas.size(), std::size(esperadas));
    for (size_t f = 0; f < faixas.size(); ++f) {
        SCOPED_TRACE(f);
        const Esperada &e = esperadas[f];
        EXPECT_EQ(faixas[f].grupo, QString::fromLatin1(e.grupo));
        EXPECT_EQ(faixas[f].faixa, e.faixa);
        QStringList colunas, linhas;
        for (const TColunaCruzada &c : faixas[f].colunas)
            colunas << (c.codigo.isEmpty() ? c.descricao : c.codigo);
        for (size_t i = 0; i < faixas[f].linhas.size(); ++i) {
            QStringList l{faixas[f].linhas[i].value(0).isNull() ? QStringLiteral("-") : faixas[f].linhas[i].value(0).toString()};
            for (const std::optional<double> &c : faixas[f].celulas[i])
                l << (c ? QString::number(*c) : QString());
            linhas << l.join(u'|');
        }
        EXPECT_EQ(colunas, e.colunas);
        EXPECT_EQ(linhas, e.linhas);
    }
}

// A compartment consuming exactly its limit: 15 replenished over 200 hours against 0.075. The
// rows are grouped by model, and within it by equipment: the truck and the loader share a model.
TEST_F(RelatoriosDeCombustivel, ConsumoElevado)
{
    ModuloDados->Empresa.execute(QStringLiteral("insert into COMPARTMOD (Modelo, Compartimento, LimiteDeConsumo) values ('M2', 'MOT', 0.1)"));
    TRelatorioDeCombustivel j(Membro::ConsumoElevado);
    const auto tela = Visualizar(j);
    const report::PreparedReport &r = tela->Preparado();
    const QStringList linhas = Linhas(r, {QStringLiteral("DetEquipamento"), QStringLiteral("DetCompartimento"), QStringLiteral("DetVolume"),
                                          QStringLiteral("DetHoras"), QStringLiteral("DetDiferenca"), QStringLiteral("DetApuracao")});
    ASSERT_EQ(linhas.size(), 3);
    EXPECT_EQ(linhas.first(), QStringLiteral("E1|MOT|15,00|200,00|0,000|100,000"));
    EXPECT_EQ(textos(r, QStringLiteral("GrupoTitulo")), (QStringList{QStringLiteral("Modelo: M1"), QStringLiteral("Modelo: M2")}));
    EXPECT_EQ(textos(r, QStringLiteral("EquipamentoTitulo")),
              (QStringList{QStringLiteral("Equipamento: E1"), QStringLiteral("Equipamento: E2"), QStringLiteral("Equipamento: E3")}));
}

// The per-vehicle distances and averages: a vehicle fuelled once averages 0; the truck's third
// fuelling, at an unmoved reading, keeps the second's average; the footer is the distance over
// the litres after the first fuelling.
TEST_F(RelatoriosDeCombustivel, AbastecimentosPorVeiculo)
{
    // the supplier's name is printed in upper case, accents and all
    ModuloDados->Empresa.execute(QString::fromUtf8("update CADASTRO set NOMECAD = 'Posto Ébano' where NUMCAD = 70"));
    TRelatorioDeCombustivel j(Membro::PorVeiculo);
    const auto tela = Visualizar(j);
    const report::PreparedReport &r = tela->Preparado();
    EXPECT_EQ(Linhas(r, {QStringLiteral("DetData"), QStringLiteral("DetQtde"), QStringLiteral("DetDistancia"), QStringLiteral("DetMedia"),
                         QStringLiteral("DetFornecedor")}),
              (QStringList{QString::fromUtf8("10/03/2024|5,00|||ABASTECIMENTO INTERNO"), QString::fromUtf8("02/03/2024|50,00|||POSTO ÉBANO"),
                           QString::fromUtf8("05/03/2024|40,00|400,00|10,00|ABASTECIMENTO INTERNO"), QString::fromUtf8("08/03/2024|30,00||10,00|POSTO ÉBANO"),
                           QString::fromUtf8("12/03/2024|50,00|600,00|12,00|ABASTECIMENTO INTERNO"), QString::fromUtf8("04/03/2024|20,00|||POSTO ÉBANO")}));
    // the unit value to the tenth of a cent: 156 over 30 l
    EXPECT_EQ(textos(r, QStringLiteral("DetUnitario")).value(3), QStringLiteral("5,200"));
    EXPECT_EQ(Numeros(textos(r, QStringLiteral("GruMedia"))), (QList<double>{0, 8.33, 0}));
    const double valor = Valor(QStringLiteral("select sum(VALOR) from DOCPAGCP where NUMREF = 5"))
                         + Valor(QString::fromUtf8("select sum(it.VALOR * it.QTDE) from DOCREC d join DOCRECIT it on it.NUMINT = d.NUMINT "
                                                   "where d.Tipo = 'Abastecimento interno'"));
    EXPECT_EQ(Numeros(textos(r, QStringLiteral("TotValor"))), QList<double>{valor});
    EXPECT_EQ(Numeros(textos(r, QStringLiteral("TotQtde"))), QList<double>{195});
    EXPECT_EQ(Numeros(textos(r, QStringLiteral("TotDistancia"))), QList<double>{1000});

    // one vehicle chosen, bound
    j.edtVeiculo->setText(QStringLiteral("2"));
    const auto so = Visualizar(j);
    EXPECT_EQ(textos(so->Preparado(), QStringLiteral("DetQtde")).size(), 4);
    EXPECT_TRUE(j.DescricaoDasOpcoes().endsWith(QString::fromUtf8("Veículo: 2 - Caminhão")));
    j.edtVeiculo->setText(QStringLiteral("2 or 1=1"));
    EXPECT_THROW(Visualizar(j), EErro);
}

// Per driver and vehicle, the km per litre by the odometer: the driver's truck (1000 to 2000
// over the 120 l after its first fuelling), his tractor fuelled once (0); the vehicles without
// driver come first.
TEST_F(RelatoriosDeCombustivel, AbastecimentosPorMotorista)
{
    TRelatorioDeCombustivel j(Membro::PorMotorista);
    const auto tela = Visualizar(j);
    const report::PreparedReport &r = tela->Preparado();
    EXPECT_EQ(Numeros(textos(r, QStringLiteral("VeiMedia"))), (QList<double>{0, 0, 8.33}));
    EXPECT_EQ(Numeros(textos(r, QStringLiteral("VeiQtde"))), (QList<double>{20, 5, 170}));
    // each vehicle's footer names it
    EXPECT_EQ(textos(r, QStringLiteral("CabTotalDoVeiculo")),
              (QStringList{QString::fromUtf8("Total do veículo: 3 - Pá"), QString::fromUtf8("Total do veículo: 1 - Trator"),
                           QString::fromUtf8("Total do veículo: 2 - Caminhão")}));
    EXPECT_EQ(Numeros(textos(r, QStringLiteral("GruQtde"))), (QList<double>{20, 175}));
    EXPECT_EQ(textos(r, QStringLiteral("CabTotal")), (QStringList{QStringLiteral("Total do motorista: "), QStringLiteral("Total do motorista: ")}));
}

// The histories and totals: only fuel lines of external fuellings, totals equal to the stored sums.
TEST_F(RelatoriosDeCombustivel, HistoricosETotais)
{
    struct Caso {
        Membro membro;
        const char *memo;
        QString soma;
        int linhas;
    } casos[] = {
        {Membro::HistoricoInterno, "TotValor",
         QString::fromUtf8("select sum(it.VALOR * it.QTDE) from DOCREC d join DOCRECIT it on it.NUMINT = d.NUMINT where d.Tipo = 'Abastecimento interno'"), 3},
        {Membro::HistoricoInterno, "TotQtde",
         QString::fromUtf8("select sum(it.QTDE) from DOCREC d join DOCRECIT it on it.NUMINT = d.NUMINT where d.Tipo = 'Abastecimento interno'"), 3},
        {Membro::HistoricoExterno, "TotValor", QStringLiteral("select sum(VALOR) from DOCPAGCP where NUMREF = 5"), 3},
        {Membro::HistoricoExterno, "TotQtde", QStringLiteral("select sum(QTDE) from DOCPAGCP where NUMREF = 5"), 3},
        {Membro::TotaisExternos, "TotValor", QStringLiteral("select sum(VALOR) from DOCPAGCP where NUMREF = 5"), 1},
        {Membro::TotaisExternos, "TotQuantidade", QStringLiteral("select sum(QTDE) from DOCPAGCP where NUMREF = 5"), 1},
        {Membro::PorMotorista, "TotQtde", QStringLiteral("select sum(QTDE) from DOCPAGCP where NUMREF = 5"), 6},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.memo);
        SCOPED_TRACE(int(c.membro));
        TRelatorioDeCombustivel j(c.membro);
        const auto tela = Visualizar(j);
        const report::PreparedReport &r = tela->Preparado();
        double soma = Valor(c.soma);
        if (c.membro == Membro::PorMotorista)
            soma += Valor(QString::fromUtf8("select sum(it.QTDE) from DOCREC d join DOCRECIT it on it.NUMINT = d.NUMINT where d.Tipo = 'Abastecimento interno'"));
        EXPECT_EQ(Numeros(textos(r, QString::fromUtf8(c.memo))), QList<double>{soma});
        EXPECT_EQ(textos(r, QStringLiteral("DetValor")).size(), c.linhas);
    }
    // the external history shades every other row
    TRelatorioDeCombustivel externo(Membro::HistoricoExterno);
    const auto tela = Visualizar(externo);
    auto *visualizacao = qobject_cast<TRelatorioDeCombustivelVisualizacao *>(tela.get());
    ASSERT_NE(visualizacao, nullptr);
    const auto *memo = dynamic_cast<const report::Memo *>(visualizacao->Relatorio.findObject(QStringLiteral("DetValor")));
    ASSERT_NE(memo, nullptr);
    EXPECT_EQ(memo->highlightCondition(), QStringLiteral("<Line#> mod 2 = 0"));
    EXPECT_TRUE(memo->highlightColor().isValid());
}

// Per trip: the litres linked to it (the oil bought with the fuel left out) against its km; the
// vehicle's footer sums km and litres and takes the mean of the trips' averages. The trip's line
// reads its internal number and its document (code, number and series, those it has).
TEST_F(RelatoriosDeCombustivel, MediaDeConsumoPorViagem)
{
    ModuloDados->Empresa.execute(QStringLiteral("update DOCREC set CODDOC = 'CTE', SERDOC = '1' where NUMINT = 20"));
    TRelatorioDeCombustivel j(Membro::MediaDeConsumoPorViagem);
    const auto tela = Visualizar(j);
    const report::PreparedReport &r = tela->Preparado();
    EXPECT_EQ(Linhas(r, {QStringLiteral("DetNumint"), QStringLiteral("DetKM"), QStringLiteral("DetQuantidade"), QStringLiteral("DetMedia")}),
              (QStringList{QString::fromUtf8("Nº Int: 20 - CTE 900 1|600,00|70,00|8,57"), QString::fromUtf8("Nº Int: 21 - 901|500,00|50,00|10,00")}));
    EXPECT_EQ(Numeros(textos(r, QStringLiteral("GruKM"))), QList<double>{1100});
    EXPECT_EQ(Numeros(textos(r, QStringLiteral("GruQuantidade"))), QList<double>{120});
    EXPECT_EQ(Numeros(textos(r, QStringLiteral("GruMedia"))), QList<double>{9.29});
}

// The tank truck's listing of a place; without one it says so and lists nothing.
TEST_F(RelatoriosDeCombustivel, ListagemDoComboio)
{
    TRelatorioDeCombustivel j(Membro::Comboio);
    // the place is the only choice: no filter is offered, and one left from before is not applied
    EXPECT_TRUE(j.memFiltro->isHidden());
    EXPECT_TRUE(j.btnFiltro->isHidden());
    j.memFiltro->setPlainText(QStringLiteral("Prefixo: E9"));
    j.edtLocal->setText(QStringLiteral("01"));
    const auto tela = Visualizar(j);
    EXPECT_EQ(Linhas(tela->Preparado(), {QStringLiteral("DetPrefixo"), QStringLiteral("DetCompartimento"), QStringLiteral("DetProduto")}),
              QStringList{QStringLiteral("E1|MOT|8")});
    EXPECT_EQ(j.DescricaoDasOpcoes(), QStringLiteral("Local: 01 - Obra 1"));
    j.edtLocal->clear();
    QStringList linhas;
    try {
        const auto vazia = Visualizar(j);
        linhas = textos(vazia->Preparado(), QStringLiteral("DetPrefixo"));
    } catch (const EAbort &) {
    }
    EXPECT_TRUE(linhas.isEmpty());
    EXPECT_TRUE(presenter.texts().join(u'\n').contains(QStringLiteral("Favor informar o local.")));
}

// The trips of the period with their days and meals; the meals' value and the km against the
// stored trips.
TEST_F(RelatoriosDeCombustivel, ControleDeViagens)
{
    for (const char *sql : {"insert into PARTS (AlmoçoInicioJornada, AlmoçoFinalJornada, JantarInicioJornada, JantarFinalJornada, "
                            "PernoiteInicioJornada, PernoiteFinalJornada) values ('1899-12-30 11:00', '1899-12-30 12:00', '1899-12-30 19:00', "
                            "'1899-12-30 19:00', '1899-12-30 22:00', '1899-12-30 22:00')",
                            "update DocViagens set ValorAlmoco = 20, ValorJantar = 30, ValorPernoite = 100",
                            "update DOCREC set CLIENTE = 70 where NUMINT = 20",
                            "update DocViagens set ChegadaCanteiro = '2024-03-05 09:00', SaidaCanteiro = '2024-03-06 15:00', "
                            "ObsMotorista = 'Pneu trocado na estrada' where Chave_Docrec = 20"})
        ModuloDados->Empresa.execute(QString::fromUtf8(sql));
    TRelatorioDeCombustivel j(Membro::ControleDeViagens);
    // the period in its own frame: start "até" end
    auto *periodo = j.findChild<QGroupBox *>(QStringLiteral("gbxPeriodo"));
    ASSERT_NE(periodo, nullptr);
    EXPECT_EQ(periodo->title(), QString::fromUtf8(" Período "));
    EXPECT_EQ(j.edtDataini->parentWidget(), periodo);
    const auto tela = Visualizar(j);
    const report::PreparedReport &r = tela->Preparado();
    // under each trip its customer, route, stay at the site, note and each meal by its value
    EXPECT_EQ(textos(r, QStringLiteral("DetCliente")), (QStringList{QStringLiteral("70 - Posto Central"), QStringLiteral(" - ")}));
    EXPECT_EQ(textos(r, QStringLiteral("DetDestino")), (QStringList{QStringLiteral("Obra 1"), QStringLiteral("Obra 2")}));
    EXPECT_EQ(textos(r, QStringLiteral("DetChegada")), (QStringList{QStringLiteral("05/03/2024 09:00"), QString()}));
    EXPECT_EQ(textos(r, QStringLiteral("DetSaida")), (QStringList{QStringLiteral("06/03/2024 15:00"), QString()}));
    EXPECT_EQ(textos(r, QStringLiteral("DetObservacao")), (QStringList{QString::fromUtf8("Pneu trocado na estrada"), QString()}));
    EXPECT_EQ(Linhas(r, {QStringLiteral("ResQtdeAlmoco"), QStringLiteral("ResUnitarioAlmoco"), QStringLiteral("ResValorAlmoco"),
                         QStringLiteral("ResQtdeJantar"), QStringLiteral("ResValorJantar"), QStringLiteral("ResQtdePernoite"),
                         QStringLiteral("ResValorPernoite")}),
              (QStringList{QStringLiteral("5|20,00|100,00|4|120,00|4|400,00"), QStringLiteral("3|20,00|60,00|2|60,00|2|200,00")}));
    EXPECT_EQ(Linhas(r, {QStringLiteral("DetNumero"), QStringLiteral("DetDiarias"), QStringLiteral("DetAlmoco"), QStringLiteral("DetJantar"),
                         QStringLiteral("DetPernoite"), QStringLiteral("DetRefeicoes")}),
              (QStringList{QStringLiteral("900|5|5|4|4|620,00"), QStringLiteral("901|3|3|2|2|320,00")}));
    EXPECT_EQ(Numeros(textos(r, QStringLiteral("TotRefeicoes"))), QList<double>{5 * 20 + 4 * 30 + 4 * 100 + 3 * 20 + 2 * 30 + 2 * 100});
    EXPECT_EQ(Numeros(textos(r, QStringLiteral("TotKmRodado"))), QList<double>{Valor(QStringLiteral("select sum(KmFinal - KmInicial) from DocViagens"))});
    // without the route's distance among the document's extra fields every trip reads 0
    EXPECT_EQ(Linhas(r, {QStringLiteral("DetDistancia"), QStringLiteral("DetDiferenca")}),
              (QStringList{QStringLiteral("0,00|-600,00"), QStringLiteral("0,00|-500,00")}));
    // with it, the distance of each document, the difference to the km run, and their sums
    ModuloDados->Empresa.execute(QStringLiteral("alter table DOCRECConTrpX add Distancia numeric(15,2)"));
    ModuloDados->Empresa.execute(QStringLiteral("insert into DOCRECConTrpX (NUMINTX, Distancia) values (20, 650), (21, 480)"));
    {
        const auto comDistancia = std::unique_ptr<TVisualizacaoDeRelatorio>(j.Visualizar());
        const report::PreparedReport &d = comDistancia->Preparado();
        EXPECT_EQ(Linhas(d, {QStringLiteral("DetNumero"), QStringLiteral("DetKmRodado"), QStringLiteral("DetDistancia"), QStringLiteral("DetDiferenca")}),
                  (QStringList{QStringLiteral("900|600,00|650,00|50,00"), QStringLiteral("901|500,00|480,00|-20,00")}));
        EXPECT_EQ(Numeros(textos(d, QStringLiteral("TotDistancia"))), QList<double>{Valor(QStringLiteral("select sum(Distancia) from DOCRECConTrpX"))});
        EXPECT_EQ(Numeros(textos(d, QStringLiteral("TotDiferenca"))), QList<double>{650 + 480 - 600 - 500});
    }
    // a trip started outside the period is not listed
    j.edtDataini->setDate(QDate(2024, 3, 5));
    const auto depois = std::unique_ptr<TVisualizacaoDeRelatorio>(j.Visualizar());
    EXPECT_EQ(textos(depois->Preparado(), QStringLiteral("DetNumero")), QStringList{QStringLiteral("901")});
}

// The fuel stock per fuelling place: 1000 l bought at the station, 300 l of them sold; a place
// that is no fuelling place shows no place nor stock, the product's last cost still; the auxiliary unit multiplies the
// stock by its factor and divides the costs.
TEST_F(RelatoriosDeCombustivel, ValorDoEstoqueDeCombustivel)
{
    for (const char *sql : {"insert into LOCAL (LOCAL, DESCLOC, FILIAL, Abastecimento) values ('PST', 'Posto', '001', 'S')",
                            "update REF set Tipo = 'G', Unidade = 'L', UNIAUX = 'M3', FATUNIAUX = 0.001, PRECOCUSTO = 5.125, "
                            "DATACUSTO = '2024-02-15', CUSTOLIQ = 4.75 where NUMREF = 5",
                            "insert into ESTOQUE (LOCAL, NUMREF, ESTINST) values ('PST', 5, 700), ('01', 5, 0)",
                            "insert into DOCPAG (NUMINT, Tipo, TIPMOV, FORNECEDOR, DATAEMI, LOCAL) values (201, 'Entrada', 'E', 70, '2024-03-01', 'PST')",
                            "insert into DOCPAGIT (NUMINT, NUMREF, QTDE, VALOR) values (201, 5, 1000, 5)",
                            "insert into DOCREC (NUMINT, Tipo, TIPMOV, DATAEMI, LOCAL) values (202, 'Venda', 'S', '2024-03-20', 'PST')",
                            "insert into DOCRECIT (NUMINT, NUMREF, QTDE, VALOR) values (202, 5, 300, 6)"})
        ModuloDados->Empresa.execute(QString::fromUtf8(sql));
    TRelatorioDeCombustivel j(Membro::ValorEstoqueCombustivel);
    j.edtData->setDateTime(QDateTime(QDate(2024, 3, 31), QTime(0, 0)));
    struct Caso {
        bool auxiliar;
        QDate data;
        QStringList linhas;
    } casos[] = {
        {false, QDate(2024, 3, 31), {QStringLiteral("|0,00|5,00"), QStringLiteral("PST|700,00|5,00")}},
        {false, QDate(2024, 3, 10), {QStringLiteral("|0,00|5,00"), QStringLiteral("PST|1.000,00|5,00")}},
        {true, QDate(2024, 3, 31), {QStringLiteral("|0,00|5.000,00"), QStringLiteral("PST|0,70|5.000,00")}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.data.toString(Qt::ISODate).toStdString());
        j.edtData->setDate(c.data);
        j.cbxUnidadeAuxiliar->setChecked(c.auxiliar);
        std::unique_ptr<TVisualizacaoDeRelatorio> tela(j.Visualizar());
        const report::PreparedReport &r = tela->Preparado();
        EXPECT_EQ(Linhas(r, {QStringLiteral("DetLocal"), QStringLiteral("DetEstoque"), QStringLiteral("DetUltimoCusto")}), c.linhas);
        EXPECT_EQ(textos(r, QStringLiteral("DetUnidade")).value(0), c.auxiliar ? QStringLiteral("M3") : QStringLiteral("L"));
        // the product's own cost price, its date and net cost on every row, in any unit
        auto *visualizacao = qobject_cast<TRelatorioDeCombustivelVisualizacao *>(tela.get());
        ASSERT_NE(visualizacao, nullptr);
        db::Dataset &q = visualizacao->Linhas;
        int linhas = 0;
        for (q.first(); !q.eof(); q.next(), ++linhas) {
            EXPECT_DOUBLE_EQ(q.fieldByName(QStringLiteral("Precocusto")).asFloat(), 5.125);
            EXPECT_EQ(q.fieldByName(QStringLiteral("Datacusto")).asDateTime().date(), QDate(2024, 2, 15));
            EXPECT_DOUBLE_EQ(q.fieldByName(QStringLiteral("Custoliq")).asFloat(), 4.75);
        }
        EXPECT_EQ(linhas, 2);
        // the product's footer and the overall sum of the stock, against the stored movements
        double estoque = 0;
        for (double e : Numeros(textos(r, QStringLiteral("DetEstoque"))))
            estoque += e;
        EXPECT_EQ(Numeros(textos(r, QStringLiteral("TotEstoque"))), QList<double>{estoque});
    }
    {
        std::unique_ptr<TVisualizacaoDeRelatorio> tela(j.Visualizar());
        EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("CabTotal")), QStringList{QString::fromUtf8("Total do combustível 5 - Diesel")});
    }
    EXPECT_EQ(j.DescricaoDasOpcoes(), QStringLiteral("Data: 31/03/2024\r\nValores apresentados usando unidade auxiliar"));
    j.cbxEstoqueAtual->setChecked(true);
    EXPECT_FALSE(j.edtData->isEnabled());
    EXPECT_FALSE(j.cbxConsiderarHora->isEnabled());
    EXPECT_TRUE(j.DescricaoDasOpcoes().startsWith(QStringLiteral("Data: Atual")));
}

// However many rows come before them, an equipment's averages never start within the last 182
// units of a page: they go to the next one.
TEST_F(RelatoriosDeCombustivel, MediasDiariasNaoComecamNoPeDaPagina)
{
    TRelatorioDeCombustivel j(Membro::ConsumoDiario);
    j.edtEquipamento->setText(QStringLiteral("E1"));
    int leituras = 0;
    const auto ler = [&](int ate) {
        for (; leituras < ate; ++leituras)
            ModuloDados->Empresa.execute(QString::fromUtf8("insert into RegMarcV (Veículo, Data, Medidor, Acumulado, Tabela) "
                                                           "values (1, '2024-03-10', %1, %1, 'regmarcv')")
                                             .arg(150 + leituras * 0.5));
    };
    int perto = 0;
    for (int n = 40; n <= 100; n += 4) {
        ler(n);
        const auto tela = Visualizar(j);
        const report::PreparedReport &r = tela->Preparado();
        for (const report::PreparedPage &p : r.pages)
            for (int k = 0; const report::PreparedItem *m = p.findItem(QStringLiteral("GruMedias"), k); ++k) {
                const double resta = p.size.height() - p.margins.bottom() - m->rect.top();
                EXPECT_GT(resta, TRelatorioDeCombustivelVisualizacao::kEspacoDasMedias) << n;
                perto += r.pages.size() > 1;
            }
    }
    // the rows reached a second page, so some count put the averages near a page's foot
    EXPECT_GT(perto, 0);
}

// The daily sheet: every internal document's items, the external fuel lines (not the oil bought
// with them) and the readings; the lubrications only, and by type; one equipment.
TEST_F(RelatoriosDeCombustivel, LubrificacaoDiaria)
{
    const QString internos = QString::fromUtf8("select coalesce(sum(it.QTDE), 0) from DOCREC d join DOCRECIT it on it.NUMINT = d.NUMINT "
                                               "where d.DATAEMI < '2024-04-01' and d.Tipo in ('Lubrificação interna', 'Abastecimento interno') %1");
    struct Caso {
        bool apenas;
        int tipo;
        const char *equipamento;
        int linhas;
        double soma;
    } casos[] = {
        {false, 0, "", 5 + 3 + 5, Valor(internos.arg(QString())) + Valor(QStringLiteral("select sum(QTDE) from DOCPAGCP where NUMREF = 5"))},
        {true, 0, "", 5, Valor(internos.arg(QString()))},
        {true, 1, "", 2, Valor(internos.arg(QString::fromUtf8("and it.ModoDeLubrificação = 'R'")))},
        {true, 2, "", 1, Valor(internos.arg(QString::fromUtf8("and it.ModoDeLubrificação = 'T'")))},
        {true, 0, "E2", 2, Valor(internos.arg(QString::fromUtf8("and d.Veículo = 2")))},
    };
    TRelatorioDeCombustivel j(Membro::ConsumoDiario);
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.linhas);
        j.cbxApenasLubrificacoes->setChecked(c.apenas);
        j.cbxTipoLubrificacao->setCurrentIndex(c.tipo);
        j.edtEquipamento->setText(QString::fromUtf8(c.equipamento));
        const auto tela = Visualizar(j);
        const report::PreparedReport &r = tela->Preparado();
        EXPECT_EQ(textos(r, QStringLiteral("DetData")).size(), c.linhas);
        EXPECT_DOUBLE_EQ(SomaDasColunas(r, 5), c.soma);
    }
    // the averages of replenishment in each equipment's footer: the tractor's engine top-ups of
    // its internal lubrications over its run (300 − 100), not the hydraulic change nor the fuelling;
    // "Troca" leaves no replenishment to average
    const double reposto = Valor(QString::fromUtf8("select sum(it.QTDE) from DOCREC d join DOCRECIT it on it.NUMINT = d.NUMINT where d.Veículo = 1 "
                                                   "and d.Tipo = 'Lubrificação interna' and d.DATAEMI < '2024-04-01' and it.ModoDeLubrificação = 'R'"));
    ASSERT_EQ(reposto, 10);
    // the averages under their compartment's column (the tractor's columns: its readings', HID,
    // MOT; the replenishments alone leave MOT alone, the compartment's filter MOT and the
    // readings'); the typed filter narrows the averages by their compartment too
    struct Media {
        bool apenas;
        int tipo;
        const char *filtro;
        QStringList medias;  // column: quantity, average
    } medias[] = {
        {false, 0, "", {QString::fromUtf8("3: Qtde 10,00 Média 0,0500")}},
        {true, 1, "", {QString::fromUtf8("1: Qtde 10,00 Média 0,0500")}},
        {true, 2, "", {}},
        {false, 0, "Compartimento: MOT", {QString::fromUtf8("2: Qtde 10,00 Média 0,0500")}},
        {false, 0, "Compartimento: HID", {}},
    };
    j.edtEquipamento->clear();
    for (const Media &c : medias) {
        SCOPED_TRACE(c.filtro);
        SCOPED_TRACE(c.tipo);
        j.cbxApenasLubrificacoes->setChecked(c.apenas);
        j.cbxTipoLubrificacao->setCurrentIndex(c.tipo);
        j.memFiltro->setPlainText(QString::fromUtf8(c.filtro));
        const auto tela = Visualizar(j);
        const report::PreparedReport &r = tela->Preparado();
        QStringList rotulos = textos(r, QStringLiteral("GruMedias"));
        rotulos.removeAll(QString());
        EXPECT_EQ(rotulos, c.medias.isEmpty() ? QStringList{} : QStringList{QString::fromUtf8("Médias de reposição por Hora/KM:")});
        QStringList achadas;
        for (int k = 1; k <= 5; ++k) {
            const QStringList qtdes = textos(r, QStringLiteral("MedQtde%1").arg(k)), mediasDaColuna = textos(r, QStringLiteral("MedMedia%1").arg(k));
            for (qsizetype i = 0; i < qtdes.size(); ++i)
                if (!qtdes[i].isEmpty())
                    achadas << QStringLiteral("%1: %2 %3").arg(k).arg(qtdes[i], mediasDaColuna.value(i));
        }
        EXPECT_EQ(achadas, c.medias);
    }
    // the whole sheet of every equipment as the text export writes it
    j.memFiltro->clear();
    j.cbxTipoLubrificacao->setCurrentIndex(0);
    j.cbxApenasLubrificacoes->setChecked(false);
    j.edtDataini->setDate(QDate(2024, 3, 1));
    j.edtDatafim->setDate(QDate(2024, 3, 31));
    {
        auto anterior = DefinirDialogoDeExportacao([&j](QWidget *, const QString &, const QString &, const QList<TTipoExportacao> &, TTipoExportacao) {
            return std::optional<TArquivoDeExportacao>({j.edtExportacao->text(), TTipoExportacao::Texto});
        });
        const QByteArray texto = testsupport::ExportarTexto(j);
        DefinirDialogoDeExportacao(anterior);
        j.cbxExportar->setChecked(false);
        testsupport::CompararComOEsperado(texto, QStringLiteral("fleet/combustivel/golden/LubrificacaoDiaria.txt"));
    }
    j.memFiltro->clear();
    j.cbxTipoLubrificacao->setCurrentIndex(0);
    j.cbxApenasLubrificacoes->setChecked(true);
    j.edtEquipamento->setText(QStringLiteral("E2"));
    // the equipment is typed by its prefix or picked from the list of the equipment, which follows
    ASSERT_NE(j.cbxEquipamento, nullptr);
    EXPECT_EQ(j.cbxEquipamento->currentData().toString(), QStringLiteral("E2"));
    const int e3 = j.cbxEquipamento->findData(QStringLiteral("E3"));
    ASSERT_GT(e3, 0);
    j.cbxEquipamento->setCurrentIndex(e3);
    emit j.cbxEquipamento->activated(e3);
    EXPECT_EQ(j.edtEquipamento->text(), QStringLiteral("E3"));
    j.edtEquipamento->setText(QStringLiteral("E2"));
    // a type ticks the lubrications and holds them; "Todos" frees them; unticking resets the type
    j.cbxTipoLubrificacao->setCurrentIndex(0);
    j.cbxApenasLubrificacoes->setChecked(false);
    EXPECT_FALSE(j.cbxTipoLubrificacao->isEnabled());
    j.cbxApenasLubrificacoes->setChecked(true);
    j.cbxTipoLubrificacao->setCurrentIndex(2);
    EXPECT_TRUE(j.cbxApenasLubrificacoes->isChecked());
    EXPECT_FALSE(j.cbxApenasLubrificacoes->isEnabled());
    EXPECT_TRUE(j.DescricaoDasOpcoes().contains(QStringLiteral("Mostrando apenas trocas.\r\nEquipamento: E2 - ")));
    j.cbxTipoLubrificacao->setCurrentIndex(0);
    EXPECT_TRUE(j.cbxApenasLubrificacoes->isEnabled());
    // an equipment fuelled only at a station, with no internal document nor reading of the
    // period (its meter noted by the payable alone), gets no sheet of its own
    for (const char *sql : {"insert into Veículo (Veículo, Descrição, UnidadeMedidor, MODELO, Local, Placa) values (4, 'Gerador', 'H', 'M2', '01', 'DDD4444')",
                            "insert into EQUIPSM (Veículo, PREFIXO) values (4, 'E4')",
                            "insert into RegMarcV (Veículo, Data, Medidor, Acumulado, Tabela) values (4, '2024-02-20', 10, 10, 'regmarcv'), "
                            "(4, '2024-03-15', 50, 50, 'DOCPAG')",
                            "insert into DOCPAG (NUMINT, Tipo, FORNECEDOR, DATAEMI, Veículo, Odômetro) values (104, 'Abastecimento externo', 70, '2024-03-15', 4, 50)",
                            "insert into DOCPAGCP (NUMINT, NUMREF, QTDE, VALOR) values (104, 5, 15, 75)"})
        ModuloDados->Empresa.execute(QString::fromUtf8(sql));
    j.cbxApenasLubrificacoes->setChecked(false);
    j.edtEquipamento->clear();
    const auto tela = Visualizar(j);
    const QStringList grupos = textos(tela->Preparado(), QStringLiteral("GrupoTitulo"));
    EXPECT_FALSE(grupos.isEmpty());
    for (const QString &g : grupos)
        EXPECT_FALSE(g.startsWith(QStringLiteral("E4 "))) << g.toStdString();
}

// The daily sheet's typed filter chooses the equipment listed, by its register (prefix,
// description, model, group, place) or its place's branch; over the compartment it narrows only
// the internal documents' items, so the station fuellings and the readings of an equipment listed
// stay. The truck works in another branch; only the tractor has compartments (engine top-ups
// 10 + 5, a hydraulic change of 20).
TEST_F(RelatoriosDeCombustivel, FiltroDaLubrificacaoDiaria)
{
    for (const char *sql : {"insert into LOCAL (LOCAL, DESCLOC, FILIAL) values ('02', 'Obra 2', '002')",
                            "update Veículo set Local = '02' where Veículo = 2", "update EQUIPSM set grupo = 'G1' where Veículo = 3"})
        ModuloDados->Empresa.execute(QString::fromUtf8(sql));
    struct Caso {
        const char *filtro;
        std::vector<const char *> equipamentos;
        int linhas;
        double soma;
    } casos[] = {
        {"", {"E1", "E2", "E3"}, 4 + 7 + 2, 35 + 170 + 20},
        {"Prefixo: E2", {"E2"}, 7, 170},
        {"Modelo: M2", {"E2", "E3"}, 7 + 2, 170 + 20},
        {"Filial: 002", {"E2"}, 7, 170},
        {"Filial: 001", {"E1", "E3"}, 4 + 2, 35 + 20},
        {"Local: 02", {"E2"}, 7, 170},
        {"Grupo: G1", {"E3"}, 2, 20},
        {"Descrição: Trator", {"E1"}, 4, 35},
        // the truck's fuelling items have no compartment: its station fuellings and readings stay
        {"Compartimento: MOT", {"E1", "E2", "E3"}, 3 + 5 + 2, 15 + 80 + 20},
        {"Compartimento: HID", {"E1", "E2", "E3"}, 2 + 5 + 2, 20 + 80 + 20},
        {"Modelo: M1\nCompartimento: MOT", {"E1"}, 3, 15},
    };
    TRelatorioDeCombustivel j(Membro::ConsumoDiario);
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.filtro);
        j.memFiltro->setPlainText(QString::fromUtf8(c.filtro));
        const auto tela = Visualizar(j);
        const report::PreparedReport &r = tela->Preparado();
        QStringList equipamentos;
        for (const QString &g : textos(r, QStringLiteral("GrupoTitulo")))
            if (const QString e = g.section(QStringLiteral(" - "), 0, 0); equipamentos.isEmpty() || equipamentos.last() != e)
                equipamentos << e;
        QStringList esperados;
        for (const char *e : c.equipamentos)
            esperados << QString::fromLatin1(e);
        EXPECT_EQ(equipamentos, esperados);
        EXPECT_EQ(textos(r, QStringLiteral("DetData")).size(), c.linhas);
        EXPECT_DOUBLE_EQ(SomaDasColunas(r, 5), c.soma);
    }
    // the filter offers the equipment's fields and the compartment, not the sheet's rows
    QStringList campos;
    for (const TInfoCampoFiltro &f : j.CamposDoFiltroComExtras())
        campos << f.Nome;
    EXPECT_TRUE(campos.contains(QStringLiteral("Modelo"), Qt::CaseInsensitive)) << campos.join(u',').toStdString();
    EXPECT_TRUE(campos.contains(QStringLiteral("Filial"), Qt::CaseInsensitive)) << campos.join(u',').toStdString();
    EXPECT_TRUE(campos.contains(QStringLiteral("Compartimento"), Qt::CaseInsensitive)) << campos.join(u',').toStdString();
    EXPECT_FALSE(campos.contains(QStringLiteral("Quantidade"), Qt::CaseInsensitive)) << campos.join(u',').toStdString();
}

TEST(ViagemCalculada, Tabela)
{
    using combustivel_relatorios::CalcularViagem;
    const combustivel_relatorios::THorasDaRefeicao horas[3] = {{11, 12}, {19, 19}, {22, 22}};
    const QDate d(2024, 3, 4);
    const auto em = [&](int dia, int hora) { return QDateTime(d.addDays(dia), QTime(hora, 0)); };
    struct Caso {
        QDateTime inicio, fim, chegada, saida;
        int diarias, dias, almoco, jantar, pernoite, toco;
    } casos[] = {
        // a same-day trip counts the start alone, whatever its end
        {em(0, 7), em(0, 20), {}, {}, 2, 0, 1, 1, 1, 0},
        {em(0, 12), em(0, 23), {}, {}, 1, 0, 0, 1, 1, 0},
        {em(0, 8), em(1, 20), {}, {}, 3, 1, 3, 3, 2, 0},
        {em(0, 8), em(2, 18), em(0, 10), em(1, 10), 3, 1, 3, 2, 2, 0},
        {em(0, 8), em(2, 18), em(0, 10), em(1, 16), 3, 1, 3, 2, 2, 6},
        // a night shorter than half a day has no day between
        {em(0, 20), em(1, 7), {}, {}, 1, 0, 0, 0, 1, 0},
        {{}, {}, {}, {}, 0, 0, 0, 0, 0, 0},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE((c.inicio.toString(Qt::ISODate) + u' ' + c.fim.toString(Qt::ISODate)).toStdString());
        const auto v = CalcularViagem(c.inicio, c.fim, c.chegada, c.saida, horas);
        EXPECT_EQ((std::vector<int>{v.diarias, v.dias, v.almoco, v.jantar, v.pernoite, v.toco}),
                  (std::vector<int>{c.diarias, c.dias, c.almoco, c.jantar, c.pernoite, c.toco}));
    }
}

TEST(MediasDoAbastecimento, Tabela)
{
    using combustivel_relatorios::CalcularMedias;
    // a reading that went back keeps the average; no litres never divide
    const auto m = CalcularMedias({{7, 100, 10}, {7, 90, 10}, {7, 150, 0}, {7, 200, 25}, {8, 0, 5}, {8, 40, 4}});
    ASSERT_EQ(m.size(), 6u);
    const double distancias[] = {0, -10, 60, 50, 0, 0}, medias[] = {0, 0, 0, 2, 0, 0};
    for (size_t i = 0; i < m.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_DOUBLE_EQ(m[i].distancia, distancias[i]);
        EXPECT_DOUBLE_EQ(m[i].media, medias[i]);
    }
    EXPECT_DOUBLE_EQ(m[0].mediaDoVeiculo, 100.0 / 35);
    EXPECT_DOUBLE_EQ(m[3].distanciaNoTotal, 100);
    EXPECT_DOUBLE_EQ(m[0].distanciaNoTotal, 0);
}

}
