/*
 * Builds a six-page worksheet, three pages for entries and three for exits, from the fiscal rows
 * of a branch and period. TDapi collects the options, fills the work table and hands both to
 * TDapiVisualizacao, whose query reads that table. Calcular then sets the heading variables,
 * rebuilds the layout, splits the rows by movement and publishes three datasets per direction.
 * Layout and data meet only by name: the functions that describe a section serve both MontarLayout
 * and the publishing, so dataset and column names must agree in both uses. The table has to be
 * filled before Calcular reads the rows.
 */
#include "fiscal/declaracoes/Dapi.h"

#include "fiscal/livros/ApuracaoDoICMS.h"

#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/forms/controles/Edicao.h"
#include "platform/db/Field.h"
#include "platform/report/Report.h"
#include "platform/ui/MdiHost.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QSpinBox>
#include <QPlainTextEdit>
#include <QPushButton>

#include <map>

namespace fiscal {

namespace dapi {

// These names must match the Campo of the columns in SemCredito, because the printed expressions
// look values up by name.
const QStringList kColunasDasSemCredito{QStringLiteral("Descricao"), QStringLiteral("Valor")};

// Maps a printed column to its source. Calcular keeps one running sum per entry, at the entry's
// index, and emits the sums in the same order as the Campo names.
struct TSomaDaDapi {
    const char *Campo;  // the section's column
    const char *Linha;  // the work table's column, or "+" for exempt and other together
};
// Each Campo must exist as a value column in PorCodigo. SemCredito is summed from the exempt and
// other columns of the row, not from the printed columns [5] to [11], so the two can differ.
const TSomaDaDapi kSomasPorCodigo[] = {
    {"ValorContabil", "ValorContabilBloco"}, {"Base", "BASECALC"},       {"ICMS", "ICM"},          {"SemCredito", "+"},
    {"NaoAproveitado", "Imposto não aproveitado"}, {"Isencao", "LF_ISENCAO"}, {"NaoIncidencia", "LF_NAOINCI"}, {"BaseReduzida", "LF_BASEREDUZIDA"},
    {"Diferimento", "LF_DIFERIM"}, {"Suspensao", "LF_SUSPENS"},   {"ST", "LF_SUBSTRB"},     {"Outras", "LF_OUTRAS"},
};

// The section has no group, so its lines are followed by a single total. The column captions are
// empty since the title already says what the list holds.
TSecao SemCredito(bool saida)
{
    return {saida ? QStringLiteral("DapiSaidas") : QStringLiteral("DapiEntradas"),
            (saida ? QString::fromUtf8("Saídas") : QStringLiteral("Entradas")) + QString::fromUtf8(" - Detalhamento das operações sem crédito de ICMS"),
            {{"Descricao", "", 200, false}, {"Valor", "", 90, true}},
            QString(),
            QString(),
            QStringLiteral("Total")};
}

// The column widths add up to 945, which fits the 1040 of a landscape page but not the 718 of a
// portrait one; MontarLayout therefore lays this section sideways. Grouping by Origem needs rows
// of one origin to be adjacent, which Calcular's ordered map provides.
TSecao PorCodigo(bool saida)
{
    return {saida ? QStringLiteral("DapiSaidasPorCodigo") : QStringLiteral("DapiEntradasPorCodigo"),
            QString::fromUtf8("Resumo das operações e prestações") + (saida ? QString::fromUtf8(" - Saídas") : QStringLiteral(" - Entradas")),
            {{"Natureza", "Natureza", 140, false},
             {"ValorContabil", "[1] Valores Contábeis", 70, true},
             {"Base", "[2] Base de Cálculo", 70, true},
             {"ICMS", saida ? "[3] Imposto Debitado" : "[3] Imposto Creditado", 70, true},
             {"SemCredito", "Total Não Tributado", 70, true},
             {"NaoAproveitado", "[4] Imposto sem Aproveitamento de Crédito", 70, true},
             {"Isencao", "[5] Isentas", 65, true},
             {"NaoIncidencia", "[6] Não Tributadas", 65, true},
             {"BaseReduzida", "[7] Parcela de Base de Cálculo Reduzida", 65, true},
             {"Diferimento", "[8] Diferidas", 65, true},
             {"Suspensao", "[9] Suspensas", 65, true},
             {"ST", "[10] Substituição Tributária", 65, true},
             {"Outras", "[11] Outras", 65, true}},
            QStringLiteral("Origem")};
}

// The field stays named Estado even when it carries a municipality; only the caption changes, so
// Calcular can publish the same columns in both modes.
TSecao PorEstado(bool saida, bool porMunicipio)
{
    return {saida ? QStringLiteral("DapiSaidasPorEstado") : QStringLiteral("DapiEntradasPorEstado"),
            QString::fromUtf8("Detalhamento das Operações por Unidade da Federação") + (saida ? QString::fromUtf8(" - Saídas") : QStringLiteral(" - Entradas")),
            {{"Estado", porMunicipio ? "Municipio" : "Estado", 200, false},
             {"Sigla", "Sigla", 40, false},
             {"Tributadas", "Tributadas", 90, true},
             {"NaoTributadas", "Não Tributados", 90, true}}};
}

// The bracketed names are report variables, filled when the report runs. Calcular sets the company
// ones, PrepararTelaDeVisualizacao sets Dataini and Datafim, and a renamed variable has to change
// here too. The number of line breaks also determines the height MontarSecao reserves.
const char *const kIdentificacao =
    "INFORMAÇÕES AUXILIARES PARA O PREENCHIMENTO DA DAPI\n"
    "IDENTIFICAÇÃO DO CONTRIBUINTE\n"
    "Incrição Estadual: [INCEST]  CNPJ:  [CGC]\n"
    "Razão Social : [DESCFIL]\n"
    "Municipio : [CIDADE]  UF:  [ESTADO]\n"
    "Período de [Dataini] a [Datafim]";

// Clearing the pages first lets this run again for each calculation without piling up copies. The
// identification heads the first page of each direction, entries before exits.
void MontarLayout(report::Report &r, bool porMunicipio)
{
    r.clearPages();
    for (bool saida : {false, true}) {
        MontarSecao(r, SemCredito(saida), false, QString::fromUtf8(kIdentificacao));
        MontarSecao(r, PorCodigo(saida), true);
        MontarSecao(r, PorEstado(saida, porMunicipio), false);
    }
}

}

// Both ends of a range are included and the ranges do not overlap, so their order does not affect
// the result. Numbers between them, such as 650 to 899, have no nature.
const std::vector<TFaixaDaDapi> &FaixasDaDapi()
{
    static const std::vector<TFaixaDaDapi> faixas = {
        {100, 149, "Compras", "Vendas"},
        {150, 199, "Transferência", "Transfêrencia"},
        {200, 249, "Devoluções", "Devoluções"},
        {250, 299, "Energia Elétrica", "Energia Elétrica"},
        {300, 349, "Comunicação", "Comunicação"},
        {350, 399, "Transportes", "Transportes"},
        {400, 449, "Substituição Tributária", "Substituição Tributária"},
        {450, 499, "Integração", "Integração"},
        {500, 549, "Exportação", "Exportação"},
        {550, 555, "Imobilizado", "Imobilizado"},
        {556, 599, "Consumo", "Consumo"},
        {600, 649, "Crédito de ICMS", "Crédito de ICMS"},
        {900, 999, "Outras", "Outras"},
    };
    return faixas;
}

// Here the numbers are the last two digits of a three-digit code: 512 gives 12, which is "Vendas"
// for an exit. The gaps, such as 15 to 20, yield no nature.
const std::vector<TFaixaDaDapi> &FaixasAntigasDaDapi()
{
    static const std::vector<TFaixaDaDapi> faixas = {
        {10, 14, "Compras", "Vendas"},
        {21, 24, "Transferência", "Transfêrencia"},
        {31, 34, "Devoluções", "Devoluções"},
        {41, 44, "Energia Elétrica", "Energia Elétrica"},
        {51, 55, "Comunicação", "Comunicação"},
        {61, 65, "Transportes", "Transportes"},
        {91, 99, "Outras", "Outras"},
    };
    return faixas;
}

// Drops the first digit and looks the rest up in the table chosen by the code's length: 5102 as an
// exit gives 102, hence "Vendas", and 1102 as an entry gives "Compras". The first digit is not
// checked against the direction; the caller supplies that in saida. A punctuated code such as
// 5.102 fails the number conversion and returns empty.
QString NaturezaDaDapi(const QString &cfop, bool saida)
{
    const QString c = cfop.trimmed();
    bool ok = false;
    const int resto = c.mid(1).toInt(&ok);
    if (!ok || (c.size() != 4 && c.size() != 3))
        return {};
    // These two must be tested before the ranges, since 400 to 449 would otherwise claim them: an
    // entry 1406 is "Imobilizado", while an exit 5406 goes on to "Substituição Tributária".
    if (c.size() == 4 && !saida) {
        if (resto == 406)
            return QStringLiteral("Imobilizado");
        if (resto == 407)
            return QStringLiteral("Consumo");
    }
    for (const TFaixaDaDapi &f : c.size() == 4 ? FaixasDaDapi() : FaixasAntigasDaDapi())
        if (resto >= f.De && resto <= f.Ate)
            return QString::fromUtf8(saida ? f.Saida : f.Entrada);
    return {};
}

// Case and surrounding blanks are ignored. Any other value returns empty, and Calcular still sums
// such rows, under a group with an empty heading.
QString OrigemDaDapi(const QString &destorig)
{
    const QString d = destorig.trimmed().toUpper();
    if (d == u"P")
        return QString::fromUtf8("Do próprio estado");
    if (d == u"O")
        return QStringLiteral("De outro estado");
    if (d == u"E")
        return QStringLiteral("Do exterior");
    return {};
}

// The base class is constructed before Trabalho, so the query naming the work table has to be set
// in the body. The layout built here is provisional, because PorMunicipio is assigned later and
// Calcular builds it again.
TDapiVisualizacao::TDapiVisualizacao(QWidget *dono)
    : TLivroFiscalVisualizacao(dono, QStringLiteral("DapiVisualizacao"), QStringLiteral("Informações auxiliares para preenchimento da Dapi"), {}),
      Trabalho(ModuloDados ? &ModuloDados->Empresa : nullptr)
{
    setWindowTitle(QStringLiteral("Informações auxiliares para preenchimento da Dapi"));
    Principal.setSql(QStringLiteral("select * from %1").arg(Trabalho.Nome()));
    dapi::MontarLayout(Relatorio, false);
}

// Members of this class are destroyed after this body but before the base class, so Principal must
// be closed here, while Trabalho still exists.
TDapiVisualizacao::~TDapiVisualizacao()
{
    // the run's table goes with its data form
    Principal.close();
}

// Publishes all six datasets on each run, even for a direction without rows, so each page finds
// its data under the expected name.
void TDapiVisualizacao::Calcular()
{
    using namespace dapi;
    if (!Empresa.isActive())
        Empresa.open();
    report::Variables &v = Relatorio.variables();
    // When the company query has no record the heading variables become blank, which also replaces
    // values left from an earlier run.
    v.setValue(QStringLiteral("INCEST"), Empresa.eof() ? QString() : Empresa.fieldByName(QString::fromUtf8("Inscrição")).asString());
    v.setValue(QStringLiteral("CGC"), Empresa.eof() ? QString() : CNPJPontuado(Empresa.fieldByName(QStringLiteral("CNPJ")).asString()));
    v.setValue(QStringLiteral("DESCFIL"), Empresa.eof() ? QString() : Empresa.fieldByName(QStringLiteral("Firma")).asString());
    v.setValue(QStringLiteral("CIDADE"), Empresa.eof() ? QString() : Empresa.fieldByName(QStringLiteral("CIDADE")).asString());
    v.setValue(QStringLiteral("ESTADO"), Empresa.eof() ? QString() : Empresa.fieldByName(QStringLiteral("ESTADO")).asString());
    v.setValue(QStringLiteral("Detalhamento"), PorMunicipio ? 2 : 1);
    // The option may have changed since the constructor, and the caption of the third section
    // depends on it.
    MontarLayout(Relatorio, PorMunicipio);

    // Held by reference because dela stores pointers into this vector; it must not be resized or
    // replaced while the loop runs.
    const std::vector<TLinhaDoLivro> &linhas = LinhasDaConsulta();
    for (bool saida : {false, true}) {
        const QString movimento = saida ? QString::fromUtf8("Saída") : QStringLiteral("Entrada");
        std::vector<const TLinhaDoLivro *> dela;
        // A row counts for a direction when its movement text matches exactly and it is not
        // cancelled. A row with any other movement text appears in neither half.
        for (const TLinhaDoLivro &l : linhas)
            if (l.Valor(QStringLiteral("MOVIMENTO")).toString() == movimento && l.Valor(QString::fromUtf8("Situação")).toString() != u"Cancelado")
                dela.push_back(&l);
        const auto soma = [&dela](const char *coluna) {
            double s = 0;
            for (const TLinhaDoLivro *l : dela)
                s += Numero(l->Valor(QString::fromUtf8(coluna)));
            return s;
        };

        const std::pair<const char *, const char *> semCredito[] = {
            {"Substituição Tributária :", "LF_SUBSTRB"}, {"Diferimento:", "LF_DIFERIM"}, {"Suspensão:", "LF_SUSPENS"},
            {"Isenção:", "LF_ISENCAO"},                  {"Outras:", "LF_OUTRAS"},       {"Não Incidência:", "LF_NAOINCI"}};
        std::vector<TLinhaDoLivro> pagina1;
        // The six lines are always published in this fixed order, with zero where nothing was
        // found.
        for (const auto &[rotulo, coluna] : semCredito)
            pagina1.push_back(Linha(kColunasDasSemCredito, {QString::fromUtf8(rotulo), soma(coluna)}));
        PublicarSecao(Relatorio, SemCredito(saida), std::move(pagina1));

        // by origin and nature, in the order of both
        std::map<std::pair<QString, QString>, std::vector<double>> porCodigo;
        // Rows sharing origin and nature merge into one line: two entries with DESTORIG P and
        // codes 1102 and 2101, with ICM 10 and 5, give one "Compras" line with ICMS 15. Codes
        // without a nature keep an empty key, so their amounts still reach the totals.
        for (const TLinhaDoLivro *l : dela) {
            std::vector<double> &s = porCodigo[{OrigemDaDapi(l->Valor(QStringLiteral("DESTORIG")).toString()),
                                                NaturezaDaDapi(l->Valor(QStringLiteral("CODFIS")).toString(), saida)}];
            // A new key starts with an empty vector; the resize fills it with zeros the first time
            // and changes nothing afterwards.
            s.resize(std::size(kSomasPorCodigo));
            for (size_t k = 0; k < std::size(kSomasPorCodigo); ++k)
                s[k] += qstrcmp(kSomasPorCodigo[k].Linha, "+") == 0
                            ? Numero(l->Valor(QStringLiteral("ISENTAS ICMS"))) + Numero(l->Valor(QStringLiteral("OUTRAS ICMS")))
                            : Numero(l->Valor(QString::fromUtf8(kSomasPorCodigo[k].Linha)));
        }
        // Names and values are paired by position, so origin and nature come first here and in
        // valores below.
        QStringList colunas{QStringLiteral("Origem"), QStringLiteral("Natureza")};
        for (const TSomaDaDapi &s : kSomasPorCodigo)
            colunas << QString::fromUtf8(s.Campo);
        std::vector<TLinhaDoLivro> pagina2;
        for (const auto &[chave, somas] : porCodigo) {
            QVariantList valores{chave.first, chave.second};
            for (double s : somas)
                valores << s;
            pagina2.push_back(Linha(colunas, valores));
        }
        PublicarSecao(Relatorio, PorCodigo(saida), std::move(pagina2));

        // by state, or by municipality with the state beside it
        std::map<std::pair<QString, QString>, std::pair<double, double>> porEstado;
        for (const TLinhaDoLivro *l : dela) {
            const QString nome = PorMunicipio ? l->Valor(QStringLiteral("Cidade")).toString() : l->Valor(QStringLiteral("NomeEstado")).toString();
            // The state is part of the key so that municipalities of the same name in different
            // states stay on separate lines.
            auto &s = porEstado[{nome, l->Valor(QStringLiteral("ESTADO")).toString()}];
            s.first += Numero(l->Valor(QStringLiteral("BASECALC")));
            s.second += Numero(l->Valor(QStringLiteral("ISENTAS ICMS"))) + Numero(l->Valor(QStringLiteral("OUTRAS ICMS")));
        }
        std::vector<TLinhaDoLivro> pagina3;
        const QStringList colunasDoEstado{QStringLiteral("Estado"), QStringLiteral("Sigla"), QStringLiteral("Tributadas"), QStringLiteral("NaoTributadas")};
        for (const auto &[chave, somas] : porEstado)
            pagina3.push_back(Linha(colunasDoEstado, {chave.first, chave.second, somas.first, somas.second}));
        PublicarSecao(Relatorio, PorEstado(saida, PorMunicipio), std::move(pagina3));
    }
}

// The two true arguments ask for the period fields and keep the initial page number box visible.
TDapi::TDapi(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TRelatorioDeDeclaracao(dono, QStringLiteral("Dapi"), QStringLiteral("Informações para preenchimento da Dapi"), QString(), std::move(solicitante),
                             true, true)
{
    cbxMunicipio = new QCheckBox(QString::fromUtf8("Detalhar as operações por Município"), pgnOpcoes);
    cbxMunicipio->setObjectName(QStringLiteral("cbxMunicipio"));
    // The label is empty because the check box carries its own text, so it takes a single row.
    AdicionarNaPagina(QString(), cbxMunicipio);
    // no filter: the declaration takes every row of the branch and period
    for (QWidget *w : std::initializer_list<QWidget *>{memFiltro, btnFiltro, cbxIgnorarFiltro})
        w->hide();
    Inicializar();
    RestaurarMemorias();
}

TVisualizacaoDeRelatorio *TDapi::CriarTelaDeVisualizacao()
{
    return new TDapiVisualizacao(ui::mainWindow());
}

// Runs the base preparation first, then passes on what this form adds. If the screen is of another
// type, the extra steps are skipped.
void TDapi::PrepararTelaDeVisualizacao()
{
    TLivroFiscal::PrepararTelaDeVisualizacao();
    auto *tela = qobject_cast<TDapiVisualizacao *>(ObterTelaDeVisualizacao());
    if (!tela)
        return;
    tela->PorMunicipio = cbxMunicipio->isChecked();
    // The query reads the table that Criar is about to fill, so it is closed first and reads the
    // new rows when next opened.
    tela->Principal.close();
    tela->Trabalho.Criar(edtDataInicial->date(), edtDataFinal->date(), edtFilial->text().trimmed(), {QStringLiteral("ICMS ST DOCPAG ENTRADA")});
    tela->Relatorio.variables().setValue(QStringLiteral("Dataini"), edtDataInicial->date().toString(QStringLiteral("dd/MM/yyyy")));
    tela->Relatorio.variables().setValue(QStringLiteral("Datafim"), edtDataFinal->date().toString(QStringLiteral("dd/MM/yyyy")));
}

void AbrirDapi(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TDapi(ui::mainWindow(), std::move(solicitante)));
}

}
