// The tyre reports on one fleet: a tyre mounted, one in stock still naming its vehicle, one
// retreaded once and scrapped with a purchase and a retreading note, one scrapped without a note
// and one scrapped "Sem estatísticas" (SQLite, and PostgreSQL in the _postgres run).
#include "fleet/pneus/FrotaDosPneus.h"
#include "fleet/pneus/relatorios/PneusColocadosNaDuzad.h"
#include "fleet/pneus/relatorios/HistoricoDePneus.h"
#include "fleet/pneus/relatorios/PneusDoVeiculo.h"
#include "fleet/pneus/relatorios/RelatorioPneu.h"
#include "fleet/pneus/relatorios/RelatoriosDePneus.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/reports/Exportacao.h"
#include "support/ExportacaoDeTexto.h"
#include "platform/ui/RecordingPresenter.h"

#include "../../../Repositorio/reports/ItensPreparados.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QImage>
#include <QLineEdit>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <map>
#include <set>

using namespace relatorios_de_pneus;
using testsupport::textos;

namespace {

TEST(PalavrasDosPneus, PosicoesPorExtenso)
{
    EXPECT_EQ(PosicoesPorExtenso().size(), 15u);
    EXPECT_EQ(PrefixosDaPosicao().size(), 10u);
    for (const auto &[codigo, texto] : std::vector<std::pair<const char *, const char *>>{
             {"DD", "Direção direita"}, {"ST", "Estepe"}, {"D2D", "Direção 2 direita"}, {"TEE", "Tração esquerda externa"},
             {"L1DE", "1º Eixo L direita"}, {"L8EI", "8º Eixo L esquerda"}, {"TKDD", "Tração Truck direita"}, {"STP1", "Estepe 1"},
             {"STP2", "Estepe 2"}, {"L3XX", "3º Eixo L"}, {"XXDE", ""}, {"ZZ", ""}, {"ABCDE", ""}, {"", ""}})
        EXPECT_EQ(DescricaoDoEixo(QString::fromUtf8(codigo)), QString::fromUtf8(texto)) << codigo;
    // every code of the tables gives its own word
    for (const TPalavra &p : PosicoesPorExtenso())
        EXPECT_EQ(DescricaoDoEixo(QLatin1String(p.codigo)), QString::fromUtf8(p.texto));
    for (const TPalavra &e : PrefixosDaPosicao())
        for (const TPalavra &s : SufixosDaPosicao())
            EXPECT_EQ(DescricaoDoEixo(QLatin1String(e.codigo) + QLatin1String(s.codigo)), QString::fromUtf8(e.texto) + QString::fromUtf8(s.texto));
}

TEST(PalavrasDosPneus, TiposDeVeiculo)
{
    EXPECT_EQ(pneus_do_veiculo::TiposDeVeiculo().size(), 8u);
    for (const auto &[codigo, texto] : std::vector<std::pair<const char *, const char *>>{
             {"Out", "Outro"}, {"Tru", "Truck"}, {"Cav", "Cavalo"}, {"Car", "Carreta"}, {"Toc", "Toco"}, {"3/4", "3/4"}, {"Fur", "Furgão"},
             {"C.T", "Cavalo Trucado"}, {"Bus", "Outro"}, {"", "Outro"}})
        EXPECT_EQ(pneus_do_veiculo::TipoPorExtenso(QLatin1String(codigo)), QString::fromUtf8(texto)) << codigo;
}

TEST(PalavrasDosPneus, SituacoesEChavesDoCusto)
{
    QStringList situacoes;
    for (const TSituacaoDaDistribuicao &s : SituacoesDaDistribuicao())
        situacoes << QString::fromUtf8(s.situacao);
    EXPECT_EQ(situacoes.join(u','), QString::fromUtf8("Estoque,Veículo,Conserto,Recapagem,Sucata,Baixado"));
    std::set<Membro> membros;
    for (const TChaveDoCusto &c : ChavesDoCustoPorKm())
        membros.insert(c.membro);
    EXPECT_EQ(membros, (std::set<Membro>{Membro::Borracha, Membro::Carcaca, Membro::Desenho, Membro::Recapador}));
    // each member of the table has its statement and its window
    std::set<QString> nomes;
    for (const TRelatorio &r : Relatorios())
        nomes.insert(QLatin1String(r.nome));
    EXPECT_EQ(nomes.size(), Relatorios().size());
}

// One history row of the fixture: what the cost analyses read of it.
struct TLinha {
    const char *codigo, *data, *operacao, *estado;
    double acumulado;
    int item; // 0 none, else the note item
    const char *eixo;
};

class RelatoriosDePneus : public FrotaDosPneus {
protected:
    // the fixture's history, in date order per tyre
    const std::vector<TLinha> linhas{
        {"P1", "2026-03-01", "Estoque", "Novo", 0, 0, nullptr},
        {"P2", "2026-03-01", "Estoque", "Novo", 0, 0, nullptr},
        {"P3", "2026-03-01", "Estoque", "Novo", 0, 1, nullptr},
        {"P3", "2026-03-02", "Veículo", "Novo", 0, 0, "A"},
        {"P3", "2026-03-05", "Recapagem", "Novo", 1200, 2, nullptr},
        {"P3", "2026-03-06", "Estoque", "1º recape", 1300, 0, nullptr},
        {"P3", "2026-03-07", "Veículo", "1º recape", 1300, 0, "B"},
        {"P3", "2026-03-09", "Sucata", "1º recape", 2000, 0, nullptr},
        {"P4", "2026-03-01", "Estoque", "Novo", 0, 0, nullptr},
        {"P4", "2026-03-03", "Veículo", "Novo", 0, 0, "A"},
        {"P4", "2026-03-08", "Sucata", "Novo", 1000, 0, nullptr},
        {"P5", "2026-03-01", "Estoque", "Novo", 0, 0, nullptr},
        {"P5", "2026-03-04", "Sucata", "Novo", 500, 0, nullptr},
    };
    const std::map<int, double> valores{{1, 800}, {2, 300}};

    void SetUp() override
    {
        FrotaDosPneus::SetUp();
        if (!ModuloDados)
            return;
        for (const char *sql : {
                 "insert into REF (Numref, Ident, TipRef, MARCA, Modelo, Dimensão, Construção, e_Pneu) values (51, 'Pneu 295/80', 'PNE', 'Michelin', 'X', '295/80', 'Diagonal', 'S')",
                 "insert into CADASTRO (NUMCAD, NOMECAD) values (70, 'Recap Sul'), (71, 'Pneus Norte')",
                 "insert into DOCPAG (NUMINT, Tipo, FORNECEDOR) values (500, 'NF', 71), (501, 'NF', 70)",
                 "insert into DOCPAGIT (ID_ITEM, NUMINT, NUMREF, QTDE, VALOR) values (1, 500, 50, 1, 800), (2, 501, 50, 1, 300)",
                 // P1 mounted; P2 in stock still naming the vehicle; P3 retreaded and scrapped; P4 scrapped without note;
                 // P5 scrapped and out of the statistics
                 "insert into PNEU (Código, NUMREF, Situação, Estado, Veículo, Posição, LocalDeEstoque, Acumulado, Borracha, Desenho, Estatística) values "
                 "('P1', 50, 'Veículo', 'Novo', 1, 'DD', 'OF1', 0, null, 'D1', null), "
                 "('P2', 50, 'Estoque', 'Novo', 1, null, 'PAT', 0, 'B1', 'D1', null), "
                 "('P3', 50, 'Sucata', '1º recape', null, null, 'PAT', 2000, 'B1', 'D2', 'S'), "
                 "('P4', 51, 'Sucata', 'Novo', null, null, 'OF1', 1000, 'B2', 'D1', ''), "
                 "('P5', 50, 'Sucata', 'Novo', null, null, 'PAT', 500, 'B2', 'D1', 'N')",
             })
            Sql(QString::fromUtf8(sql));
        for (const TLinha &l : linhas)
            Sql(QString::fromUtf8("insert into PneuHis (ID_Pneu, Data, Operação, Estado, Acumulado, ID_DOCPAGIT, Eixo, Histórico) "
                                  "select ID_Pneu, '%1 00:00:00', '%2', '%3', %4, %5, %6, '%7' from PNEU where Código = '%8'")
                    .arg(QLatin1String(l.data), QString::fromUtf8(l.operacao), QString::fromUtf8(l.estado))
                    .arg(l.acumulado)
                    .arg(l.item ? QString::number(l.item) : QStringLiteral("null"), l.eixo ? u'\'' + QLatin1String(l.eixo) + u'\'' : QStringLiteral("null"),
                         QStringLiteral("Motivo ") + QLatin1String(l.codigo), QLatin1String(l.codigo)));
    }

    // the data form of a run; none when the report has no rows
    static std::unique_ptr<TVisualizacaoDeRelatorio> Rodar(TRelatorioFrp &j)
    {
        try {
            return std::unique_ptr<TVisualizacaoDeRelatorio>(j.Visualizar());
        } catch (const EAbort &) {
            return nullptr;
        }
    }
    static QString Erro(TRelatorioFrp &j)
    {
        try {
            Rodar(j);
        } catch (const EErro &e) {
            return QString::fromUtf8(e.what());
        }
        return {};
    }
    static db::Dataset &Dados(TVisualizacaoDeRelatorio &t) { return static_cast<TRelatorioDePneusVisualizacao &>(t).Pneus; }
    static QStringList Linhas(db::Dataset &d, const QStringList &campos)
    {
        QStringList r;
        for (d.first(); !d.eof(); d.next()) {
            QStringList l;
            for (const QString &c : campos) {
                const QVariant v = d.fieldByName(c).value();
                const int t = v.typeId();
                const bool numero = t == QMetaType::Double || t == QMetaType::Float || t == QMetaType::Int || t == QMetaType::LongLong || t == QMetaType::UInt
                                    || t == QMetaType::ULongLong;
                l << (numero && !v.isNull() ? QString::number(v.toDouble(), 'g', 12) : v.toString().trimmed());
            }
            r << l.join(u'|');
        }
        return r;
    }
    static double Soma(db::Dataset &d, const QString &campo)
    {
        double s = 0;
        for (d.first(); !d.eof(); d.next())
            s += d.fieldByName(campo).asFloat();
        return s;
    }
};

// The listing: a stock tyre shows no prefix and no position even naming a vehicle, its place is
// its stock place; a mounted one its vehicle's place; a branch limits it.
TEST_F(RelatoriosDePneus, ListagemMostraOPrefixoSoDoPneuNoVeiculo)
{
    TRelatorioDePneus j(Membro::ListagemDePneus);
    auto tela = Rodar(j);
    db::Dataset &d = Dados(*tela);
    QStringList linhas = Linhas(d, {QString::fromUtf8("Código"), QString::fromUtf8("Situação"), QStringLiteral("Prefixo"), QString::fromUtf8("Posição"),
                                    QStringLiteral("Local"), QStringLiteral("PosicaoImpressa")});
    linhas.sort();
    EXPECT_EQ(linhas, (QStringList{QString::fromUtf8("P1|Veículo|CM1|DD|PAT|DD - Direção direita"), QStringLiteral("P2|Estoque|||PAT|"),
                                   QStringLiteral("P3|Sucata|||PAT|"), QStringLiteral("P4|Sucata|||OF1|"), QStringLiteral("P5|Sucata|||PAT|")}));
    double acumulado = 0;
    for (const char *sql : {"P1", "P2", "P3", "P4", "P5"})
        acumulado += Valor(QString::fromUtf8("select Acumulado from PNEU where Código = '%1'").arg(QLatin1String(sql))).toDouble();
    EXPECT_DOUBLE_EQ(Soma(d, QStringLiteral("Acumulado")), acumulado);
    EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("DetPrefixo")).count(QStringLiteral("CM1")), 1);

    j.Local.Codigo->setText(QStringLiteral("OF1"));
    auto local = Rodar(j);
    EXPECT_EQ(Linhas(Dados(*local), {QString::fromUtf8("Código")}), QStringList{QStringLiteral("P4")});
    EXPECT_TRUE(j.DescricaoDasOpcoes().startsWith(QStringLiteral("Mostrando todas as filiais\r\nLocal = OF1")));
}

// The situation lists: each its situation, with the latest history row's date and text.
TEST_F(RelatoriosDePneus, ListasPorSituacao)
{
    for (const auto &[membro, esperado] : std::vector<std::pair<Membro, QStringList>>{
             {Membro::PneusEmEstoque, {QStringLiteral("P2|Estoque|Motivo P2")}},
             {Membro::PneusSucateados, {QStringLiteral("P5|Sucata|Motivo P5"), QStringLiteral("P3|Sucata|Motivo P3"), QStringLiteral("P4|Sucata|Motivo P4")}},
             {Membro::PneusEmRecapagemEConserto, {}}}) {
        TRelatorioDePneus j(membro);
        auto tela = Rodar(j);
        if (esperado.isEmpty()) {
            EXPECT_FALSE(tela) << j.Descricao.nome;
            continue;
        }
        ASSERT_TRUE(tela) << j.Descricao.nome;
        EXPECT_EQ(Linhas(Dados(*tela), {QString::fromUtf8("Código"), QString::fromUtf8("Situação"), QStringLiteral("Motivo")}), esperado) << j.Descricao.nome;
    }
}

// " Situação " of the retreading and repair list: each choice its situation, "Ambos" both.
TEST_F(RelatoriosDePneus, RecapagemEConsertoPelaEscolha)
{
    Sql(QString::fromUtf8("update PNEU set Situação = 'Conserto' where Código = 'P5'"));
    Sql(QString::fromUtf8("update PNEU set Situação = 'Recapagem' where Código = 'P4'"));
    TRelatorioDePneus j(Membro::PneusEmRecapagemEConserto);
    EXPECT_TRUE(j.rbAmbos->isChecked());
    for (const auto &[escolha, esperado] : std::vector<std::pair<QRadioButton *, QStringList>>{
             {j.rbConserto, {QStringLiteral("P5")}}, {j.rbRecapagem, {QStringLiteral("P4")}}, {j.rbAmbos, {QStringLiteral("P5"), QStringLiteral("P4")}}}) {
        escolha->setChecked(true);
        auto tela = Rodar(j);
        ASSERT_TRUE(tela) << escolha->text().toStdString();
        EXPECT_EQ(Linhas(Dados(*tela), {QString::fromUtf8("Código")}), esperado) << escolha->text().toStdString();
    }
}

// "Todas as situações" sets the six; ticked and unticked it leaves none and the chart refuses;
// each distribution counts every tyre of the situations once.
TEST_F(RelatoriosDePneus, DistribuicoesESituacoes)
{
    TRelatorioDePneus j(Membro::PorMarca);
    j.cbxTodas->setChecked(true);
    for (QCheckBox *c : j.cbxSituacoes)
        EXPECT_TRUE(c->isChecked()) << c->objectName().toStdString();
    j.cbxTodas->setChecked(false);
    EXPECT_EQ(Erro(j), QString::fromUtf8("Pelo menos uma situação deve ser selecionada"));

    const int pneus = Contar(QStringLiteral("PNEU"));
    for (const auto &[membro, esperado] : std::vector<std::pair<Membro, QStringList>>{
             {Membro::PorMarca, {QStringLiteral("Michelin|1"), QStringLiteral("Pirelli|4")}},
             {Membro::PorDimensao, {QStringLiteral("275/80|4"), QStringLiteral("295/80|1")}},
             {Membro::PorDimensaoETipo, {QStringLiteral("275/80 Radial|4"), QStringLiteral("295/80 Diagonal|1")}}}) {
        TRelatorioDePneus r(membro);
        r.cbxTodas->setChecked(true);
        auto tela = Rodar(r);
        db::Dataset &d = Dados(*tela);
        EXPECT_EQ(Linhas(d, {d.field(0).fieldName(), QStringLiteral("Quantidade")}), esperado) << r.Descricao.nome;
        EXPECT_EQ(Soma(d, QStringLiteral("Quantidade")), pneus);
        EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("memTotal")), QStringList{QStringLiteral("Total de pneus: %1").arg(pneus)});
    }
    // the scrapped only
    TRelatorioDePneus s(Membro::PorMarca);
    s.cbxSituacoes[4]->setChecked(true);
    auto tela = Rodar(s);
    EXPECT_EQ(Linhas(Dados(*tela), {QStringLiteral("Marca"), QStringLiteral("Quantidade")}), (QStringList{QStringLiteral("Michelin|1"), QStringLiteral("Pirelli|2")}));
}

// "Tipos de gráfico": each choice reaches the data form as its name and the list closes with that
// chart alone, a picture of every line (the taller bar the larger count); each type draws apart.
TEST_F(RelatoriosDePneus, OGraficoEscolhidoFechaALista)
{
    const QColor cor(0x33, 0x66, 0x99);
    // the bar's height in pixels of the column x
    const auto altura = [&cor](const QImage &img, int x) {
        int n = 0;
        for (int y = 0; y < img.height(); ++y)
            n += img.pixelColor(x, y) == cor;
        return n;
    };
    for (Membro membro : {Membro::PorMarca, Membro::PorDimensao, Membro::PorDimensaoETipo, Membro::CustoAtualizadoDeReposicao}) {
        TRelatorioDePneus j(membro);
        const std::string nome = j.Descricao.nome;
        EXPECT_TRUE(j.rbBarra->isChecked()) << nome;
        if (j.cbxTodas)
            j.cbxTodas->setChecked(true);
        if (j.cbxDimensao)
            j.cbxDimensao->setCurrentIndex(j.cbxDimensao->findData(QStringLiteral("275/80")));
        std::set<QByteArray> imagens;
        for (const auto &[botao, tipo] : std::vector<std::pair<QRadioButton *, QString>>{
                 {j.rbBarra, QStringLiteral("Barra")}, {j.rbHorizontal, QStringLiteral("Horizontal")}, {j.rbPizza, QStringLiteral("Pizza")}}) {
            botao->setChecked(true);
            auto tela = Rodar(j);
            ASSERT_TRUE(tela) << nome;
            EXPECT_EQ(static_cast<TRelatorioDePneusVisualizacao &>(*tela).Parametros.fieldByName(QStringLiteral("Tipo")).asString(), tipo) << nome;
            QStringList graficos;
            QImage imagem;
            for (const report::PreparedPage &p : tela->Preparado().pages)
                for (const report::PreparedItem &it : p.items)
                    if (it.name.startsWith(QStringLiteral("grf"))) {
                        graficos << it.name;
                        EXPECT_EQ(it.kind, report::PreparedItem::Kind::Picture) << nome;
                        imagem = QImage::fromData(it.graphic().image);
                        imagens.insert(it.graphic().image);
                    }
            EXPECT_EQ(graficos, QStringList{QStringLiteral("grf") + tipo}) << nome;
            ASSERT_FALSE(imagem.isNull()) << nome;
            EXPECT_EQ(imagem.height(), int(AlturaDoGrafico * 2)) << nome;
            if (membro == Membro::PorMarca && tipo == QStringLiteral("Barra")) {
                // Michelin 1 and Pirelli 4, side by side
                const int michelin = altura(imagem, imagem.width() / 4), pirelli = altura(imagem, imagem.width() * 3 / 4);
                EXPECT_GT(michelin, 0);
                EXPECT_GT(pirelli, 3 * michelin);
            }
            if (membro == Membro::CustoAtualizadoDeReposicao) {
                EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("memLegenda")), QStringList{QStringLiteral("Reais (R$) por km rodado")});
                EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("DetValor")), QStringList{QStringLiteral("0,4000")});
            } else {
                EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("memTotal")), QStringList{QStringLiteral("Total de pneus: %1").arg(Contar(QStringLiteral("PNEU")))}) << nome;
            }
        }
        EXPECT_EQ(imagens.size(), 3u) << nome;
    }
}

// Replacement cost and financial analysis: a tyre without note item has no cost and the sums
// leave it out; the financial analysis leaves out "Sem estatísticas".
TEST_F(RelatoriosDePneus, CustoDeReposicaoEAnaliseFinanceira)
{
    TRelatorioDePneus c(Membro::CustoAtualizadoDeReposicao);
    EXPECT_EQ(Erro(c), QString::fromUtf8("Selecionar uma dimensão"));
    c.cbxDimensao->setCurrentIndex(c.cbxDimensao->findData(QStringLiteral("275/80")));
    auto custo = Rodar(c);
    // P3: its purchase item over its accumulated value; P5 has no item
    EXPECT_EQ(Linhas(Dados(*custo), {QString::fromUtf8("Descrição"), QStringLiteral("Valor")}), QStringList{QStringLiteral("Pirelli FR85|0.4")});

    TRelatorioDePneus f(Membro::AnaliseFinanceira);
    auto fin = Rodar(f);
    db::Dataset &d = Dados(*fin);
    EXPECT_EQ(Linhas(d, {QString::fromUtf8("Dimensão"), QStringLiteral("Marca"), QStringLiteral("Qtde"), QStringLiteral("Acumulado"), QString::fromUtf8("Custo unitário"),
                         QStringLiteral("CustoKM")}),
              (QStringList{QStringLiteral("275/80|Pirelli|1|2000|800|0.4"), QStringLiteral("295/80|Michelin|1|1000||0")}));
    EXPECT_DOUBLE_EQ(Soma(d, QStringLiteral("Acumulado")), 2000 + 1000);
    // its subtitle under the title, above the options
    EXPECT_EQ(textos(fin->Preparado(), QStringLiteral("memSubtitulo")), QStringList{QString::fromUtf8("Análise de custo de reposição (Somente sucateados)")});
    EXPECT_TRUE(textos(custo->Preparado(), QStringLiteral("memSubtitulo")).isEmpty());
}

// The balance: foreseen tyres and spares against the tyres naming the vehicle; the missing-tyres
// listing asks for a branch and gives its totals.
TEST_F(RelatoriosDePneus, BalancoEVeiculosFaltandoPneu)
{
    TRelatorioDePneus b(Membro::BalancoDePneus);
    auto balanco = Rodar(b);
    EXPECT_EQ(Linhas(Dados(*balanco), {QStringLiteral("Prefixo"), QStringLiteral("Previsto"), QStringLiteral("Existentes"), QString::fromUtf8("Diferença"),
                                       QString::fromUtf8("Código"), QStringLiteral("PosicaoImpressa")}),
              (QStringList{QStringLiteral("CM1|7|2|5|P1|DD - Direção direita"), QStringLiteral("CM1|7|2|5|P2|")}));

    TRelatorioDePneus f(Membro::VeiculosFaltandoPneu);
    EXPECT_EQ(Erro(f), QString::fromUtf8("É obrigatório informar a filial."));
    f.Filial.Codigo->setText(QStringLiteral("01"));
    auto faltando = Rodar(f);
    db::Dataset &d = Dados(*faltando);
    EXPECT_EQ(Linhas(d, {QStringLiteral("Prefixo"), QStringLiteral("Total de pneus"), QStringLiteral("Qtde Aplicada"), QStringLiteral("PneusTotais"),
                         QStringLiteral("PneusAplicadosTotais")}),
              QStringList{QStringLiteral("CM1|6|2|6|2")});
    d.first();
    EXPECT_NEAR(d.fieldByName(QStringLiteral("Percentual")).asFloat(), 100.0 * 2 / 6, 1e-6);
}

// Cost per km by life: each life's count, distance and value equal the fixture's, the rows on a
// retreading date in no life of the rubber, casing and pattern and in the retreader's only; a
// tyre never retreaded in life 1 only; a row without note item adds 0 value.
TEST_F(RelatoriosDePneus, CustoPorKmPorVida)
{
    // the fixture's lives, computed here: the retreading dates of each tyre, then each row's life
    std::map<QString, std::vector<QString>> recapagens;
    for (const TLinha &l : linhas)
        if (QLatin1String(l.operacao) == u"Recapagem")
            recapagens[QLatin1String(l.codigo)].push_back(QLatin1String(l.data));
    struct TSoma {
        double qtde = 0, km = 0, valor = 0;
    };
    std::array<TSoma, 4> vidas{}, recapador{};
    for (std::size_t i = 0; i < linhas.size(); ++i) {
        const TLinha &l = linhas[i];
        const bool ultima = i + 1 == linhas.size() || QLatin1String(linhas[i + 1].codigo) != QLatin1String(l.codigo);
        // the last row of a tyre off any vehicle runs nothing more
        const double km = ultima ? 0 : linhas[i + 1].acumulado - l.acumulado;
        const double valor = l.item ? valores.at(l.item) : 0;
        const std::vector<QString> &r = recapagens[QLatin1String(l.codigo)];
        const QString data = QLatin1String(l.data);
        for (int n = 1; n <= 4; ++n) {
            const bool depois = n == 1 || (std::size_t(n - 1) <= r.size() && data > r[size_t(n - 2)]);
            const bool antes = std::size_t(n) > r.size() || data < r[size_t(n - 1)];
            if (depois && antes)
                vidas[size_t(n - 1)] = {vidas[size_t(n - 1)].qtde + 1, vidas[size_t(n - 1)].km + km, vidas[size_t(n - 1)].valor + valor};
            if (std::size_t(n) <= r.size() && data == r[size_t(n - 1)])
                recapador[size_t(n - 1)] = {recapador[size_t(n - 1)].qtde + 1, recapador[size_t(n - 1)].km + km, recapador[size_t(n - 1)].valor + valor};
        }
    }
    EXPECT_EQ(vidas[0].qtde, 9);  // P1, P2, P4, P5 whole and P3 before its retreading
    EXPECT_EQ(vidas[1].qtde, 3);  // P3 after it
    for (Membro m : {Membro::Borracha, Membro::Carcaca, Membro::Desenho, Membro::Recapador}) {
        TRelatorioDePneus j(m);
        auto tela = Rodar(j);
        db::Dataset &d = Dados(*tela);
        const std::array<TSoma, 4> &esperado = m == Membro::Recapador ? recapador : vidas;
        for (int n = 1; n <= 4; ++n) {
            EXPECT_DOUBLE_EQ(Soma(d, QStringLiteral("Qtde%1").arg(n)), esperado[size_t(n - 1)].qtde) << j.Descricao.nome << " vida " << n;
            EXPECT_DOUBLE_EQ(Soma(d, QStringLiteral("Acumulado%1").arg(n)), esperado[size_t(n - 1)].km) << j.Descricao.nome << " vida " << n;
            EXPECT_DOUBLE_EQ(Soma(d, QStringLiteral("Valor%1").arg(n)), esperado[size_t(n - 1)].valor) << j.Descricao.nome << " vida " << n;
        }
        for (d.first(); !d.eof(); d.next())
            for (int n = 1; n <= 4; ++n) {
                const double km = d.fieldByName(QStringLiteral("Acumulado%1").arg(n)).asFloat(), qtde = d.fieldByName(QStringLiteral("Qtde%1").arg(n)).asFloat();
                EXPECT_NEAR(d.fieldByName(QStringLiteral("ValorPorKm%1").arg(n)).asFloat(), km > 0 ? d.fieldByName(QStringLiteral("Valor%1").arg(n)).asFloat() / km : 0, 1e-9);
                EXPECT_NEAR(d.fieldByName(QString::fromUtf8("Média%1").arg(n)).asFloat(), qtde > 0 ? km / qtde : 0, 1e-9);
            }
    }
    // by rubber: B2 of 295/80 is P4 alone (never retreaded, no note): life 1 only, no value
    TRelatorioDePneus b(Membro::Borracha);
    auto tela = Rodar(b);
    db::Dataset &d = Dados(*tela);
    QStringList b2;
    for (d.first(); !d.eof(); d.next())
        if (d.fieldByName(QStringLiteral("Borracha")).asString() == u"B2" && d.fieldByName(QString::fromUtf8("Dimensão")).asString() == u"295/80") {
            QStringList l{d.fieldByName(QStringLiteral("Eixo")).asString().trimmed()};
            for (const char *c : {"Qtde1", "Acumulado1", "Valor1", "Qtde2", "Qtde3", "Qtde4"})
                l << QString::number(d.fieldByName(QLatin1String(c)).asFloat());
            b2 << l.join(u'|');
        }
    EXPECT_EQ(b2, (QStringList{QStringLiteral("|2|0|0|0|0|0"), QStringLiteral("A|1|1000|0|0|0|0")}));
    EXPECT_TRUE(textos(tela->Preparado(), QStringLiteral("GrpTitulo")).contains(QString::fromUtf8("Borracha: B2  Eixo: A  Dimensão: 295/80  Modelo: X")));
    // the retreader of the row's note, by name
    TRelatorioDePneus r(Membro::Recapador);
    auto rec = Rodar(r);
    EXPECT_TRUE(Linhas(Dados(*rec), {QStringLiteral("Nome"), QStringLiteral("Qtde1")}).contains(QStringLiteral("Recap Sul|1")));
}

// "Pneus do veículo": the vehicle's record with its type in words and its drawing, its tyres by
// position under their axle; a number that is not a number stops it; a vehicle without tyres
// gives no row.
TEST_F(RelatoriosDePneus, PneusDoVeiculo)
{
    Sql(QString::fromUtf8("update Veículo set Tipo = 'C.T', Marca = 'Volvo' where Veículo = 1"));
    Sql(QString::fromUtf8("insert into FILIAL (FILIAL, DESCFIL) values ('01', 'Matriz')"));
    TRelatorioPneusDoVeiculo j;
    j.edtVeiculo->setText(QStringLiteral("um"));
    EXPECT_EQ(Erro(j), QString::fromUtf8("'um' não é um valor inteiro válido"));
    j.edtVeiculo->setText(QStringLiteral("1"));
    EXPECT_EQ(j.cbxEquipamento->currentText(), QString::fromUtf8("CM1 Caminhão"));
    ASSERT_TRUE(j.cbxVeiculo);
    EXPECT_TRUE(j.cbxVeiculo->isHidden());
    EXPECT_EQ(j.cbxVeiculo->currentText(), QString::fromUtf8("Caminhão"));
    auto tela = Rodar(j);
    ASSERT_TRUE(tela);
    auto &v = static_cast<TRelatorioPneusDoVeiculoVisualizacao &>(*tela);
    v.qryVeiculo.first();
    EXPECT_EQ(v.qryVeiculo.fieldByName(QStringLiteral("TipoPorExtenso")).asString(), QStringLiteral("Cavalo Trucado"));
    EXPECT_FALSE(v.qryVeiculo.fieldByName(QStringLiteral("Desenho")).value().toByteArray().isEmpty());
    EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("DetCodigo")), QStringList{QStringLiteral("P1")});
    EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("DetEixo")), QStringList{QString::fromUtf8("Direção")});
    // a column per position code: the tyre mounted there, empty elsewhere
    EXPECT_EQ(v.qryVeiculo.fieldByName(QStringLiteral("DD")).asString(), QStringLiteral("P1"));
    EXPECT_EQ(pneus_do_veiculo::CodigosDasPosicoes().size(), 52);
    for (const QString &c : pneus_do_veiculo::CodigosDasPosicoes())
        if (c != u"DD")
            EXPECT_EQ(v.qryVeiculo.fieldByName(c).asString(), QString()) << c.toStdString();
    // a box at each position of layout 9: the tyre's code, or the position's own when empty
    // (the spares' marks too)
    struct Caixa {
        const char *nome, *texto;
    };
    for (const Caixa &c : {Caixa{"Pos_DD", "P1"}, Caixa{"Pos_DE", "DE"}, Caixa{"Pos_TDE", "TDE"}, Caixa{"Pos_STP1", "STP1"}, Caixa{"Pos_STP2", "STP2"}})
        EXPECT_EQ(textos(tela->Preparado(), QString::fromLatin1(c.nome)), QStringList{QString::fromLatin1(c.texto)}) << c.nome;
    EXPECT_TRUE(textos(tela->Preparado(), QStringLiteral("Pos_L1DE")).isEmpty()) << "no box of another layout";
    // the whole page as the text export writes it
    auto anterior = DefinirDialogoDeExportacao([&j](QWidget *, const QString &, const QString &, const QList<TTipoExportacao> &, TTipoExportacao) {
        return std::optional<TArquivoDeExportacao>({j.edtExportacao->text(), TTipoExportacao::Texto});
    });
    const QByteArray texto = testsupport::ExportarTexto(j);
    DefinirDialogoDeExportacao(anterior);
    testsupport::CompararComOEsperado(texto, QStringLiteral("fleet/pneus/relatorios/golden/PneusDoVeiculo.txt"));
    j.cbxExportar->setChecked(false);
    j.edtVeiculo->setText(QStringLiteral("2"));
    EXPECT_FALSE(Rodar(j));
}

// "Pneus colocados na duzad": the rows in the period, last day whole, of the new tyres; the
// retreaded tyres whose last retreading lies in it; the options line of what is shown.
TEST_F(RelatoriosDePneus, PneusColocadosNaDuzad)
{
    TRelatorioPneusColocadosNaDuzad j;
    j.edtDataInicial->setDate(QDate(2026, 3, 2));
    j.edtDataFinal->setDate(QDate(2026, 3, 5));
    auto tela = Rodar(j);
    ASSERT_TRUE(tela);
    auto &v = static_cast<TRelatorioPneusColocadosNaDuzadVisualizacao &>(*tela);
    // P3 was "Novo" then, but is retreaded now: only P4's mounting and P5's scrapping
    EXPECT_EQ(Linhas(v.qryPneusNovos, {QString::fromUtf8("Código"), QStringLiteral("Data")}).size(), 2);
    EXPECT_EQ(Linhas(v.qryPneusRecapados, {QString::fromUtf8("Código"), QStringLiteral("R")}), QStringList{QString::fromUtf8("P3|1º")});
    EXPECT_EQ(j.DescricaoDasOpcoes(), QString::fromUtf8("Período: 02/03/2026 até 05/03/2026\r\nMostrar: Novos, Recapados"));
    j.cbxNovos->setChecked(false);
    EXPECT_TRUE(j.DescricaoDasOpcoes().endsWith(QStringLiteral("Mostrar: Recapados")));
    j.edtDataFinal->setDate(QDate(2026, 3, 4));
    auto antes = Rodar(j);
    ASSERT_TRUE(antes);
    EXPECT_TRUE(static_cast<TRelatorioPneusColocadosNaDuzadVisualizacao &>(*antes).qryPneusRecapados.isEmpty());
}

// "Pneus colocados na duzad" as it prints: the retreaded section once, whether the period
// holds new tyres (two) or none (the empty main list's question answered "Sim").
TEST_F(RelatoriosDePneus, PneusColocadosNaDuzadSecoesIndependentes)
{
    struct Caso {
        QDate ate;
        QStringList impresso;
    };
    const QString novos = QStringLiteral("Pneus Novos"), recapados = QStringLiteral("Pneus Recapados");
    for (const Caso &c : {Caso{QDate(2026, 3, 5), {novos, QStringLiteral("P4"), QStringLiteral("P5"), recapados, QStringLiteral("P3")}},
                          Caso{QDate(2026, 3, 6), {recapados, QStringLiteral("P3")}}}) {
        ui::RecordingPresenter presenter;
        presenter.answers = {ui::ModalResult::Yes};
        TRelatorioPneusColocadosNaDuzad j;
        j.edtDataInicial->setDate(c.ate == QDate(2026, 3, 5) ? QDate(2026, 3, 2) : QDate(2026, 3, 5));
        j.edtDataFinal->setDate(c.ate);
        auto tela = Rodar(j);
        ASSERT_TRUE(tela);
        QStringList impresso;
        for (const report::PreparedPage &pg : tela->Preparado().pages)
            for (const report::PreparedItem &it : pg.items)
                if (it.name == u"memTituloNovos" || it.name == u"memTituloRecapados" || it.name == u"DetCodigo" || it.name == u"DetCodigoR")
                    impresso << it.lines.join(u' ').trimmed();
        EXPECT_EQ(impresso, c.impresso) << c.ate.toString(Qt::ISODate).toStdString();
    }
}

// The report variables `MostrarNovos` and `MostrarRecapados` hold the check boxes, and each
// section prints only while its variable is true.
TEST_F(RelatoriosDePneus, PneusColocadosNaDuzadMostrarPelasVariaveis)
{
    struct Caso {
        bool novos, recapados;
        QStringList impresso;
    };
    for (const Caso &c : {Caso{true, false, {QStringLiteral("Pneus Novos"), QStringLiteral("P4"), QStringLiteral("P5")}},
                          Caso{false, true, {QStringLiteral("Pneus Recapados"), QStringLiteral("P3")}}}) {
        TRelatorioPneusColocadosNaDuzad j;
        j.edtDataInicial->setDate(QDate(2026, 3, 2));
        j.edtDataFinal->setDate(QDate(2026, 3, 5));
        j.cbxNovos->setChecked(c.novos);
        j.cbxRecapados->setChecked(c.recapados);
        auto tela = Rodar(j);
        ASSERT_TRUE(tela);
        for (const auto &[nome, valor] : {std::pair{"MostrarNovos", c.novos}, std::pair{"MostrarRecapados", c.recapados}}) {
            const report::Variable *v = tela->Relatorio.variables().find(QLatin1String(nome));
            ASSERT_TRUE(v) << nome;
            EXPECT_EQ(v->value.toBool(), valor) << nome;
        }
        QStringList impresso;
        for (const report::PreparedPage &pg : tela->Preparado().pages)
            for (const report::PreparedItem &it : pg.items)
                if (it.name == u"memTituloNovos" || it.name == u"memTituloRecapados" || it.name == u"DetCodigo" || it.name == u"DetCodigoR")
                    impresso << it.lines.join(u' ').trimmed();
        EXPECT_EQ(impresso, c.impresso) << c.novos;
    }
}

// "Pneu: Relatório": the tyres on a vehicle only, P2 naming it too, each with all its history.
TEST_F(RelatoriosDePneus, RelatorioPneuComSeuHistorico)
{
    Sql(QString::fromUtf8("insert into PneuHis (ID_Pneu, Data, Operação, Estado, Veículo, Posição, Acumulado, Histórico) "
                          "select ID_Pneu, '2026-03-02 00:00:00', 'Veículo', 'Novo', 1, 'DD', 0, 'Montado' from PNEU where Código = 'P1'"));
    TRelatorioPneu j;
    auto tela = Rodar(j);
    ASSERT_TRUE(tela);
    EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("DetCodigo")), (QStringList{QString::fromUtf8("Código: P1"), QString::fromUtf8("Código: P2")}));
    EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("DetObservacoes")), (QStringList{QStringLiteral("Motivo P1"), QStringLiteral("Montado"), QStringLiteral("Motivo P2")}));
    // the printed page: each tyre's history under its own column titles
    auto anterior = DefinirDialogoDeExportacao([&j](QWidget *, const QString &, const QString &, const QList<TTipoExportacao> &, TTipoExportacao) {
        return std::optional<TArquivoDeExportacao>({j.edtExportacao->text(), TTipoExportacao::Texto});
    });
    // the text export writes Latin-1
    const QStringList linhas = QString::fromLatin1(testsupport::ExportarTexto(j)).split(u'\n');
    DefinirDialogoDeExportacao(anterior);
    // one title line per tyre, after that tyre's block and before the next one
    const QString titulos = QString::fromUtf8("Operação Veículo Posição Observações Data");
    QList<qsizetype> emTitulos, emBlocos;
    for (qsizetype n = 0; n < linhas.size(); ++n) {
        if (linhas[n].contains(u"Observações")) {
            EXPECT_EQ(linhas[n].simplified(), titulos);
            emTitulos << n;
        }
        if (linhas[n].contains(u"Código: P"))
            emBlocos << n;
    }
    ASSERT_EQ(emTitulos.size(), 2) << linhas.join(u'\n').toStdString();
    ASSERT_EQ(emBlocos.size(), 2);
    EXPECT_TRUE(emBlocos[0] < emTitulos[0] && emTitulos[0] < emBlocos[1] && emBlocos[1] < emTitulos[1]);
}

// "Histórico de pneus": a mounting without a later row measures its exit now; a spare's
// evolution is "NA"; a scrapped tyre's line names its last row's date and text.
TEST_F(RelatoriosDePneus, HistoricoDePneus)
{
    Sql(QString::fromUtf8("insert into PneuHis (ID_Pneu, Data, Operação, Estado, Veículo, Posição, Medidor, Acumulado) "
                          "select ID_Pneu, '2026-03-02 00:00:00', 'Veículo', 'Novo', 1, 'DD', 1000, 0 from PNEU where Código = 'P1'"));
    Sql(QString::fromUtf8("insert into PneuHis (ID_Pneu, Data, Operação, Estado, Veículo, Posição, Medidor, Acumulado) "
                          "select ID_Pneu, '2026-03-02 00:00:00', 'Veículo', 'Novo', 1, 'STP1', 1000, 0 from PNEU where Código = 'P2'"));
    Sql(QString::fromUtf8("insert into PneuHis (ID_Pneu, Data, Operação, Estado, Medidor, Acumulado) "
                          "select ID_Pneu, '2026-03-04 00:00:00', 'Estoque', 'Novo', 1200, 0 from PNEU where Código = 'P2'"));
    const double agora = Valor(QString::fromUtf8("select dbo.ObterAcumuladoVeiculoNaData(1, null)")).toDouble();
    TRelatorioHistoricoDePneus j;
    auto tela = Rodar(j);
    ASSERT_TRUE(tela);
    const report::PreparedReport &p = tela->Preparado();
    // P3's and P4's mountings name no vehicle and no meter: no exit meter, no evolution
    EXPECT_EQ(textos(p, QStringLiteral("DetEvolucao")),
              (QStringList{QLocale(QLocale::Portuguese, QLocale::Brazil).toString(agora - 1000, 'f', 2), QStringLiteral("NA"), QString(), QString(), QString()}));
    EXPECT_EQ(EvolucaoDaMontagem(QStringLiteral("DD"), 1000, 1500), QStringLiteral("500,00"));
    EXPECT_TRUE(textos(p, QStringLiteral("DetSucateamento")).contains(QStringLiteral("Data sucateamento: 09/03/2026   Motivo sucateamento: Motivo P3")));
    // P3's two lives: "Novo" without retreading first, then "1º recape" from its retreading
    auto &v = static_cast<TRelatorioHistoricoDePneusVisualizacao &>(*tela);
    v.qryPneu.first();
    while (!v.qryPneu.eof() && v.qryPneu.fieldByName(QString::fromUtf8("Código")).asString() != u"P3")
        v.qryPneu.next();
    ASSERT_FALSE(v.qryPneu.eof());
    EXPECT_EQ(Linhas(v.qryVidas, {QStringLiteral("Vida"), QStringLiteral("Acumulado"), QStringLiteral("Histórico")}),
              (QStringList{QStringLiteral("Novo|1200|"), QString::fromUtf8("1º recape|2000|Motivo P3")}));
}

// "Histórico de pneus" as it prints: one lives list per tyre, after its mountings; P3's two
// mountings do not repeat it, P5 never mounted still has it.
TEST_F(RelatoriosDePneus, HistoricoDePneusUmaListaDeVidasPorPneu)
{
    TRelatorioHistoricoDePneus j;
    auto tela = Rodar(j);
    ASSERT_TRUE(tela);
    QStringList impresso;
    for (const report::PreparedPage &pg : tela->Preparado().pages)
        for (const report::PreparedItem &it : pg.items)
            if (it.name == u"DetCodigo" || it.name == u"memTituloHistorico" || it.name == u"DetEntrada" || it.name == u"memTituloVidas" || it.name == u"DetVida")
                impresso << (it.name == u"DetEntrada" ? QStringLiteral("montagem") : it.lines.join(u' ').trimmed());
    const QString codigo = QString::fromUtf8("Código: %1");
    const QString historico = QString::fromUtf8("HISTÓRICO DO PNEU");
    const QString vidas = QStringLiteral("VIDAS DO PNEU");
    const QString montagem = QStringLiteral("montagem");
    EXPECT_EQ(impresso, (QStringList{codigo.arg(u"P1"), vidas, QStringLiteral("Novo"),
                                     codigo.arg(u"P2"), vidas, QStringLiteral("Novo"),
                                     codigo.arg(u"P3"), historico, montagem, montagem, vidas, QStringLiteral("Novo"), QString::fromUtf8("1º recape"),
                                     codigo.arg(u"P4"), historico, montagem, vidas, QStringLiteral("Novo"),
                                     codigo.arg(u"P5"), vidas, QStringLiteral("Novo")}));
}

}
