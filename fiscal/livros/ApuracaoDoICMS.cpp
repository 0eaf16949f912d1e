/*
 * Builds the ICMS and IPI assessment registers and summaries, each as a dialog that takes the
 * parameters and a preview window that computes and lays out the lines. A dialog's
 * CriarTelaDeVisualizacao makes the preview, and PassarParametros and PrepararTelaDeVisualizacao
 * hand it the typed values. The preview's Calcular then turns query rows into TLinhaDoLivro rows
 * and adds them to the report as the dataset "Livro". The detail texts laid out in the
 * constructors name that dataset's columns, so column lists and layouts have to change together.
 * Both registers share one preview class, told apart by a flag, while the two summaries share
 * their sheet layout and line helpers.
 */
#include "fiscal/livros/ApuracaoDoICMS.h"

#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/forms/controles/DBEdicaoPesquisa.h"
#include "Repositorio/forms/controles/Edicao.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/report/Band.h"
#include "platform/report/Objects.h"
#include "platform/report/Page.h"
#include "platform/report/Report.h"
#include "platform/ui/MdiHost.h"

#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>

#include <stdexcept>

namespace fiscal {

// Money as Brazilian text with two decimals: 1234.5 gives "1.234,50". An absent value and a zero
// print differently, the first blank and the second "0,00", and the callers use this to leave
// cells empty.
QString Dinheiro(const QVariant &valor)
{
    if (!valor.isValid() || valor.isNull())
        return {};
    const double v = valor.toDouble();
    // What Zero accepts as nothing is replaced by a plain 0.0, so a tiny negative remainder from
    // summing doubles doesn't print as "-0,00".
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(Zero(v) ? 0.0 : v, 'f', 2);
}

// Expects the 14 digits without punctuation: "12345678000195" becomes "12.345.678/0001-95".
// Shorter text comes back trimmed but otherwise as stored, and characters past the fourteenth are
// not used.
QString CNPJPontuado(const QString &cnpj)
{
    const QString c = cnpj.trimmed();
    if (c.size() < 14)
        return c;
    return QStringLiteral("%1.%2.%3/%4-%5").arg(c.mid(0, 2), c.mid(2, 3), c.mid(5, 3), c.mid(8, 4), c.mid(12, 2));
}

namespace {

// Width shared by the head and the lines of all four reports; the columns placed by hand below
// have to end within it.
constexpr double kLarguraRetrato = 718;

// The register's rows: the period's entries without their tax-substitution blocks and every
// exit block, summed by movement, origin or destination and CFOP.
const char *const kRegistro =
    "select case when f.MOVIMENTO = 'Entrada' then 'E' else 'S' end as Movimento, f.DESTORIG as DestOrig, f.CODFIS as CFOP,\n"
    "  sum(coalesce(f.VALORCONTABILbloco, 0)) as Valor, sum(coalesce(f.%BASE%, 0)) as Base, sum(coalesce(f.%IMPOSTO%, 0)) as Imposto,\n"
    "  sum(coalesce(f.%ISENTAS%, 0)) as Isentas, sum(coalesce(f.%OUTRAS%, 0)) as Outras\n"
    "from FDocfinRegFisNova(:DATAINI, :DATAFIM) f\n"
    "where f.FILIAL = :FILIAL\n"
    "  and case when f.MOVIMENTO = 'Entrada' and f.Bloco in ('ICMS ST DOCPAG ENTRADA', 'ICMS ST DOCREC ENTRADA') then 0 else 1 end = 1\n"
    "group by case when f.MOVIMENTO = 'Entrada' then 'E' else 'S' end, f.DESTORIG, f.CODFIS\n"
    "order by 1, 3";

// Place of one column of the register: nome is both the suffix of the text object's name and the
// "Livro" column it prints.
struct TColunaDaApuracao {
    const char *nome;
    double x, largura;
};
// The names must be found in ColunasDoRegistro, since the constructor builds each expression from
// them. The first column starts at 150, just after the 148 wide label, and the last ends at 612 +
// 100 = 712, inside the sheet's 718.
const TColunaDaApuracao kColunasDaApuracao[] = {
    {"Contabil", 150, 50}, {"CFOP", 202, 40}, {"Valor", 244, 90}, {"Base", 336, 90}, {"Imposto", 428, 90}, {"Isentas", 520, 90}, {"Outras", 612, 100},
};

// The order is the one in which LinhasDaApuracao appends the values: sheet, type and label, then
// the seven cells. Values are matched to names by position, so a column inserted here needs its
// value inserted at the same place there.
const QStringList &ColunasDoRegistro()
{
    static const QStringList c{QStringLiteral("Folha"), QStringLiteral("Tipo"),    QStringLiteral("Rotulo"),  QStringLiteral("Contabil"),
                               QStringLiteral("CFOP"),  QStringLiteral("Valor"),   QStringLiteral("Base"),    QStringLiteral("Imposto"),
                               QStringLiteral("Isentas"), QStringLiteral("Outras")};
    return c;
}

}

// Fills the four placeholders of kRegistro with the columns of the tax asked for. The aliases
// Base, Imposto, Isentas and Outras stay the same for both taxes, which is why LinhasDaApuracao
// can read either result without knowing the source columns.
QStringList ConsultaDoRegistroDeApuracao(bool ipi)
{
    QString sql = QString::fromUtf8(kRegistro);
    sql.replace(QStringLiteral("%BASE%"), ipi ? QStringLiteral("BaseIPI") : QStringLiteral("BASECALC"));
    sql.replace(QStringLiteral("%IMPOSTO%"), ipi ? QStringLiteral("IPI") : QStringLiteral("ICM"));
    // The brackets belong to the column's name in SQL because it contains a space; the text lands
    // after "f." in the statement.
    sql.replace(QStringLiteral("%ISENTAS%"), ipi ? QStringLiteral("ISENTASIPI") : QStringLiteral("[Isentas ICMS]"));
    sql.replace(QStringLiteral("%OUTRAS%"), ipi ? QStringLiteral("OUTRASIPI") : QStringLiteral("[Outras ICMS]"));
    return sql.split(u'\n');
}

// Turns the query's rows into the register's printed lines, entries first and exits after. Each
// section has a bar, two heading lines, its rows, three subtotals by origin and a total, and
// prints even when no row belongs to it. The ipi flag changes captions only; the amounts were
// already chosen by the query. linhasPorFolha must be greater than zero, as it divides the line
// count.
std::vector<TLinhaDoLivro> LinhasDaApuracao(const std::vector<TLinhaDoLivro> &linhas, int linhasPorFolha, bool ipi)
{
    std::vector<TLinhaDoLivro> livro;
    // Appends one line; cells missing from celulas become empty strings, so a bar can pass {} and
    // still get its seven cells.
    const auto linha = [&](const QString &tipo, const QString &rotulo, const QStringList &celulas) {
        TLinhaDoLivro l;
        l.Colunas = ColunasDoRegistro();
        // The sheet is worked out before the line is appended, so size() is the line's index from
        // zero. With 60 lines per sheet, indexes 0 to 59 give sheet 1 and index 60 gives sheet 2.
        // Bars, headings and totals count as lines too.
        l.Valores << QVariant(int(livro.size()) / linhasPorFolha + 1) << tipo << rotulo;
        for (qsizetype i = 0; i < 7; ++i)
            l.Valores << celulas.value(i);
        livro.push_back(std::move(l));
    };
    // Captions of one section. movimento must equal the letter the query returns as Movimento, and
    // origens must follow the order of the letters in destinos.
    struct TSecao {
        const char *movimento, *barra, *cabecalhoFiscal, *credito, *imposto, *sem;
        const char *origens[3];
    };
    const TSecao secoes[] = {
        {"E", "E N T R A D A S", ipi ? "IPI - Valores fiscais" : "ICMS - Valores fiscais", "Operações com crédito do imposto", "Imposto creditado", "Operações sem crédito do imposto",
         {"1.000 Do estado", "2.000 De outros estados", "3.000 Do Exterior"}},
        {"S", "S A Í D A S", "Valores fiscais", "Operações com débito do imposto", "Imposto debitado", "Operações sem débito do imposto",
         {ipi ? "5.000 Do estado" : "5.000 para o estado", ipi ? "6.000 De outros estados" : "6.000 para outros estados",
          ipi ? "7.000 Do Exterior" : "7.000 para o exterior"}},
    };
    // A letter's position here is its index in porOrigem and in origens: P is 0 (the state), O is
    // 1 (other states), E is 2 (abroad).
    const char *const destinos = "POE";
    for (const TSecao &s : secoes) {
        linha(QStringLiteral("Barra"), QString::fromUtf8(s.barra), {});
        // The seven cells stand for Contabil, CFOP, Valor, Base, Imposto, Isentas and Outras, so
        // these captions fall over Base, Imposto and Outras.
        linha(QStringLiteral("Cabecalho"), QString::fromUtf8("Codificação"),
              {QString(), QString(), QString(), QString::fromUtf8(s.cabecalhoFiscal), QString::fromUtf8(s.credito), QString(), QString::fromUtf8(s.sem)});
        linha(QStringLiteral("Cabecalho"), QString(),
              {QString::fromUtf8("Contábil"), QStringLiteral("Fiscal"), QString::fromUtf8("Valor Contábil"),
               QString::fromUtf8(s.movimento[0] == 'E' ? "Base de cálculo/ valor da operação" : "Base de cálculo"), QString::fromUtf8(s.imposto),
               QString::fromUtf8("Isentas ou não tributadas"), QStringLiteral("Outras")});
        // Both accumulators are declared inside the loop so that each section starts again from
        // zero. The second index follows v: value, base, tax, exempt, others.
        double porOrigem[3][5] = {};
        double totais[5] = {};
        for (const TLinhaDoLivro &r : linhas) {
            // The whole result is walked once per section and the other movement's rows are passed
            // over, so the sections come out apart whatever the order of the input.
            if (r.Valor(QStringLiteral("Movimento")).toString() != QLatin1String(s.movimento))
                continue;
            const double v[5] = {r.Valor(QStringLiteral("Valor")).toDouble(), r.Valor(QStringLiteral("Base")).toDouble(),
                                 r.Valor(QStringLiteral("Imposto")).toDouble(), r.Valor(QStringLiteral("Isentas")).toDouble(),
                                 r.Valor(QStringLiteral("Outras")).toDouble()};
            // One line per row of the query, which groups by DESTORIG as well as CFOP. A CFOP
            // found with two origins therefore prints twice, and the line itself doesn't show the
            // origin.
            linha(QStringLiteral("Linha"), QString(),
                  {QString(), FormatarCFOP(r.Valor(QStringLiteral("CFOP"))), Dinheiro(v[0]), Dinheiro(v[1]), Dinheiro(v[2]), Dinheiro(v[3]), Dinheiro(v[4])});
            const QString origem = r.Valor(QStringLiteral("DestOrig")).toString().trimmed().toUpper();
            // Only the first letter counts, after trimming and upper-casing: " o" gives 1. An
            // empty or unknown origin gives -1.
            const int o = origem.isEmpty() ? -1 : int(QByteArray(destinos).indexOf(origem.at(0).toLatin1()));
            for (int k = 0; k < 5; ++k) {
                // A row with origin -1 goes into the totals but into no subtotal, so "Totais" can
                // exceed the sum of the three lines above it. The test also keeps -1 from being
                // used as an index.
                if (o >= 0)
                    porOrigem[o][k] += v[k];
                totais[k] += v[k];
            }
        }
        linha(QStringLiteral("Barra"), QString::fromUtf8(s.movimento[0] == 'E' ? "Subtotais Entradas" : "Subtotais Saídas"), {});
        // every origin prints, also without movement
        for (int o = 0; o < 3; ++o)
            linha(QStringLiteral("Subtotal"), QString::fromUtf8(s.origens[o]),
                  {QString(), QString(), Dinheiro(porOrigem[o][0]), Dinheiro(porOrigem[o][1]), Dinheiro(porOrigem[o][2]), Dinheiro(porOrigem[o][3]),
                   Dinheiro(porOrigem[o][4])});
        linha(QStringLiteral("Total"), QStringLiteral("Totais :"),
              {QString(), QString(), Dinheiro(totais[0]), Dinheiro(totais[1]), Dinheiro(totais[2]), Dinheiro(totais[3]), Dinheiro(totais[4])});
    }
    return livro;
}

namespace {

// The head of a sheet with the punctuated CNPJ; the sheets as groups of the book's lines.
report::Band &Folhas(report::Report &r, const QString &livro, bool comLivro, double y)
{
    // Leaves the page added next as the report's front page, which FolhasDoResumo and the IPI
    // summary's constructor reach through pages().front().
    r.clearPages();
    report::Page &p = r.addPage();
    p.setPaper(9, 0, 0, report::Orientation::Portrait);
    report::Band &cab = CabecalhoDoLivro(p, livro, kLarguraRetrato, 60, comLivro);
    // The head's own CNPJ text is replaced by one that reads the variable CNPJ, which PublicarCNPJ
    // sets; a head without that memo is left as it is.
    if (auto *m = dynamic_cast<report::Memo *>(cab.findObject(QStringLiteral("memCNPJ"))))
        m->setText(QStringLiteral("CNPJ (MF) : [CNPJ]"));
    report::Band &dados = FolhasDoLivro(p, y, kLarguraRetrato);
    return dados;
}

// A summary's sheets: the head's "Valores" over the auxiliary column and the sums, and the
// lines' part, text, values and the guides' number, date and value.
report::Band &FolhasDoResumo(report::Report &r, const QString &livro)
{
    report::Band &dados = Folhas(r, livro, false, 90);
    // Relies on Folhas creating the head before the lines' band, which makes the head the first
    // band of the page.
    report::Band &cab = *r.pages().front()->bands().front();
    // The head grows from the 60 given in Folhas to 80, since the captions added below end at 68 +
    // 9 = 77. It still stays clear of 90, the position passed for the lines.
    cab.setBounds(QRectF(0, 0, kLarguraRetrato, 80));
    Texto(cab, QStringLiteral("CabValores"), QRectF(470, 58, 248, 9), QStringLiteral("Valores"), 7, true, Qt::AlignHCenter);
    Texto(cab, QStringLiteral("CabAuxiliar"), QRectF(470, 68, 120, 9), QString::fromUtf8("Coluna auxíliar"), 7, true, Qt::AlignRight);
    Texto(cab, QStringLiteral("CabSomas"), QRectF(598, 68, 120, 9), QStringLiteral("Somas"), 7, true, Qt::AlignRight);
    Texto(dados, QStringLiteral("DetParte"), QRectF(0, 0, 50, 11), QStringLiteral("[Livro.\"Parte\"]"), 7, true);
    Texto(dados, QStringLiteral("DetTexto"), QRectF(52, 0, 416, 11), QStringLiteral("[Livro.\"Texto\"]"), 7);
    Texto(dados, QStringLiteral("DetAuxiliar"), QRectF(470, 0, 120, 11), QStringLiteral("[Livro.\"Auxiliar\"]"), 7, false, Qt::AlignRight | Qt::AlignTop);
    Texto(dados, QStringLiteral("DetSoma"), QRectF(598, 0, 120, 11), QStringLiteral("[Livro.\"Soma\"]"), 7, false, Qt::AlignRight | Qt::AlignTop);
    // Number, date and guide value lie over the same strip as DetTexto (52 to 468). A line must
    // fill either Texto or the guide columns, never both, or the texts would print on top of each
    // other.
    Texto(dados, QStringLiteral("DetNumero"), QRectF(52, 0, 120, 11), QStringLiteral("[Livro.\"Numero\"]"), 7);
    Texto(dados, QStringLiteral("DetData"), QRectF(180, 0, 80, 11), QStringLiteral("[Livro.\"Data\"]"), 7);
    Texto(dados, QStringLiteral("DetValorGuia"), QRectF(262, 0, 100, 11), QStringLiteral("[Livro.\"ValorGuia\"]"), 7, false, Qt::AlignRight | Qt::AlignTop);
    return dados;
}

// Opens the company's dataset if needed and sets the variable that the head's "[CNPJ]" reads.
// Without a company row the variable is set to empty text. Each Calcular calls it first.
void PublicarCNPJ(TLivroFiscalVisualizacao &tela)
{
    if (!tela.Empresa.isActive())
        tela.Empresa.open();
    tela.Relatorio.variables().setValue(QStringLiteral("CNPJ"),
                                        tela.Empresa.eof() ? QString() : CNPJPontuado(tela.Empresa.fieldByName(QStringLiteral("CNPJ")).asString()));
}

}

// The one-argument form is the ICMS register; the IPI dialog passes true to the other constructor.
TRegistroDeApuracaoDoICMSVisualizacao::TRegistroDeApuracaoDoICMSVisualizacao(QWidget *dono)
    : TRegistroDeApuracaoDoICMSVisualizacao(dono, false)
{
}

// One flag picks the window's name, caption, statement and title, and is kept in IPI so that
// Calcular later chooses captions matching the statement. The ICMS register alone asks for the
// head with the book, and its dialog alone sets ORDEMDOLIVRO.
TRegistroDeApuracaoDoICMSVisualizacao::TRegistroDeApuracaoDoICMSVisualizacao(QWidget *dono, bool ipi)
    : TLivroFiscalVisualizacao(dono, ipi ? QStringLiteral("RegistroDeApuracaoDoIPIVisualizacao") : QStringLiteral("RegistroDeApuracaoDoICMSVisualizacao"),
                               QString::fromUtf8(ipi ? "Registro de apuração do IPI" : "Registro de apuração do ICMS"), ConsultaDoRegistroDeApuracao(ipi)),
      IPI(ipi)
{
    report::Band &dados = Folhas(Relatorio, QString::fromUtf8(ipi ? "REGISTRO DE APURAÇÃO DO IPI" : "REGISTRO DE APURAÇÃO DO ICMS"), !ipi, 70);
    Texto(dados, QStringLiteral("DetRotulo"), QRectF(0, 0, 148, 11), QStringLiteral("[Livro.\"Rotulo\"]"), 7, true);
    // Each column becomes a right-aligned text such as "DetBase" printing [Livro."Base"].
    for (const TColunaDaApuracao &c : kColunasDaApuracao) {
        const QString nome = QString::fromUtf8(c.nome);
        Texto(dados, QStringLiteral("Det") + nome, QRectF(c.x, 0, c.largura, 11), QStringLiteral("[Livro.\"%1\"]").arg(nome), 7, false,
              Qt::AlignRight | Qt::AlignTop);
    }
}

// The dataset has to be named "Livro", as the detail texts look their columns up under that name.
// The lines per sheet used here decide the Folha value of each line.
void TRegistroDeApuracaoDoICMSVisualizacao::Calcular()
{
    PublicarCNPJ(*this);
    Relatorio.addDataset(std::make_unique<TLinhasDoLivro>(QStringLiteral("Livro"), LinhasDaApuracao(LinhasDaConsulta(), LinhasPorFolha, IPI)));
}

// The book's order number is added before Inicializar and RestaurarMemorias, so the box already
// exists when the dialog is set up and its remembered values are restored.
TRegistroDeApuracaoDoICMS::TRegistroDeApuracaoDoICMS(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TLivroFiscal(dono, QStringLiteral("RegistroDeApuracaoDoICMS"), QString::fromUtf8("Registro de apuração do ICMS"), QString(),
                   std::move(solicitante))
{
    edtOrdemLivro = CaixaDeNumero(QStringLiteral("edtOrdemLivro"), QStringLiteral("Ordem do Livro:"), 1, 999999, 1);
    Inicializar();
    RestaurarMemorias();
}

TVisualizacaoDeRelatorio *TRegistroDeApuracaoDoICMS::CriarTelaDeVisualizacao()
{
    return new TRegistroDeApuracaoDoICMSVisualizacao(ui::mainWindow());
}

// Runs the base preparation first, then gives the preview the typed order number as a report
// variable. Nothing is set when there is no preview window.
void TRegistroDeApuracaoDoICMS::PrepararTelaDeVisualizacao()
{
    TLivroFiscal::PrepararTelaDeVisualizacao();
    if (TVisualizacaoDeRelatorio *tela = ObterTelaDeVisualizacao())
        tela->Relatorio.variables().setValue(QStringLiteral("ORDEMDOLIVRO"), edtOrdemLivro->value());
}

namespace {

// One row: the period's debits, its credits apart from the entries of the transfer's
// observation, and those as the credit transferred.
const char *const kApuracao =
    "select sum(case when f.MOVIMENTO = 'Saída' then coalesce(f.ICM, 0) else 0 end) as [Débitos],\n"
    "  sum(case when f.MOVIMENTO = 'Entrada' and (f.CODOBS is null or f.CODOBS = '' or f.CODOBS <> :OBS) then coalesce(f.ICM, 0) else 0 end)\n"
    "    as [Créditos],\n"
    "  sum(case when f.MOVIMENTO = 'Entrada' and f.CODOBS = :OBS then coalesce(f.ICM, 0) else 0 end) as [Transferência de Crédito]\n"
    "from FDocfinRegFisNova(:DATAINI, :DATAFIM) f where f.FILIAL = :FILIAL";

// Both ends of the period must equal the stored ones. A row saved for 01/01 to 31/01 isn't found
// when the listing is asked for 01/01 to 30/01, and its values then count as absent.
const char *const kDadosAdicionais =
    "select * from DADOSADICIONAISICMS where FILIAL = :FILIAL and DATAINICIAL = :DATAINI and DATAFINAL = :DATAFIM";

// Sheet number followed by the eight values LinhaDoResumo takes by position: part, text,
// auxiliary, sum, then the guide's number, date, value and agency.
const QStringList &ColunasDoResumo()
{
    static const QStringList c{QStringLiteral("Folha"), QStringLiteral("Parte"), QStringLiteral("Texto"), QStringLiteral("Auxiliar"),
                               QStringLiteral("Soma"),  QStringLiteral("Numero"), QStringLiteral("Data"), QStringLiteral("ValorGuia"),
                               QStringLiteral("Orgao")};
    return c;
}

// Values are given in the order of ColunasDoResumo without Folha. A short list is completed with
// empty text, so a line with only a text needs two entries; entries past the eighth are dropped.
TLinhaDoLivro LinhaDoResumo(int folha, const QStringList &valores)
{
    TLinhaDoLivro l;
    l.Colunas = ColunasDoResumo();
    l.Valores << folha;
    for (qsizetype i = 0; i < 8; ++i)
        l.Valores << valores.value(i);
    return l;
}

// The lines of a sheet of the summary: the part's label on its first line only.
void LinhasDaFolha(std::vector<TLinhaDoLivro> &livro, int folha, const std::vector<TLinhaDaApuracao> &apuracao)
{
    // Starts empty on every call, so the label prints again at the top of a second sheet even if
    // the part is the one that ended the first.
    QString parte;
    for (const TLinhaDaApuracao &a : apuracao) {
        // The label is compared with the previous line's part only. Parts A, A, B print as "A",
        // blank, "B". Lines without a code are indented by six spaces to stand under the coded
        // ones.
        livro.push_back(LinhaDoResumo(folha, {a.Parte == parte ? QString() : a.Parte, a.Codigo.isEmpty() ? QStringLiteral("      ") + a.Texto : a.Texto,
                                              Dinheiro(a.Auxiliar), Dinheiro(a.Soma)}));
        parte = a.Parte;
    }
}

}

// Besides the main one-row statement, the ICMS summary reads the additional data typed for the
// period and the description of the transfer's observation. Both extra datasets are set up alike
// and added to Consultas.
TResumoDeApuracaoDoICMSVisualizacao::TResumoDeApuracaoDoICMSVisualizacao(QWidget *dono)
    : TLivroFiscalVisualizacao(dono, QStringLiteral("ResumoDeApuracaoDoICMSVisualizacao"), QString::fromUtf8("Resumo de apuração do ICMS"),
                               QString::fromUtf8(kApuracao).split(u'\n'))
{
    for (db::Dataset *d : {&DadosAdicionais, &OBS}) {
        // Without a data module the datasets simply get no connection, and the window and its
        // layout can still be built.
        if (ModuloDados)
            d->setConnection(&ModuloDados->Empresa);
        d->setLockType(db::LockType::ReadOnly);
        Consultas << d;
    }
    DadosAdicionais.setSql(QString::fromUtf8(kDadosAdicionais));
    OBS.setSql(QStringLiteral("select CODOBS, DESCOBS from OBSERV where CODOBS = :OBS"));
    report::Band &dados = FolhasDoResumo(Relatorio, QString::fromUtf8("RESUMO DA APURAÇÃO DO ICMS"));
    // The agency's column exists only in the ICMS summary, as the IPI one has no collection guides
    // to list.
    Texto(dados, QStringLiteral("DetOrgao"), QRectF(370, 0, 200, 11), QStringLiteral("[Livro.\"Orgao\"]"), 7);
}

// Gathers the period's sums, the additional data and the observation's description into d, lets
// ApurarICMS work out the lines, and appends the guides, the DAPI data and the remarks. The
// tax-substitution sheet comes last, when there is a value for it. The query parameters and
// ValorST must be set before this runs.
void TResumoDeApuracaoDoICMSVisualizacao::Calcular()
{
    PublicarCNPJ(*this);
    if (!Principal.isActive())
        Principal.open();
    for (db::Dataset *d : {&DadosAdicionais, &OBS})
        if (!d->isActive())
            d->open();
    // absent values count as 0, absent histories as empty
    const auto valor = [this](const char *campo) {
        // Checking eof first keeps a field from being read where there is no row; a null field
        // converts to 0 as well.
        return DadosAdicionais.eof() ? 0.0 : DadosAdicionais.fieldByName(QString::fromUtf8(campo)).value().toDouble();
    };
    const auto texto = [this](const char *campo) {
        return DadosAdicionais.eof() ? QString() : DadosAdicionais.fieldByName(QString::fromUtf8(campo)).asString();
    };
    TDadosDaApuracaoDoICMS d;
    if (!Principal.eof()) {
        // Read by position, so the order must follow the select list of kApuracao: debits,
        // credits, credit transferred. Reordering that statement would swap the amounts without
        // any error.
        d.Debitos = Principal.field(0).value().toDouble();
        d.Creditos = Principal.field(1).value().toDouble();
        d.Transferencia = Principal.field(2).value().toDouble();
    }
    d.DescricaoDaTransferencia = OBS.eof() ? QString() : OBS.fieldByName(QStringLiteral("DESCOBS")).asString();
    // Reads two pairs of columns whose names are built from the prefix. "OutrosDebitos" gives
    // OutrosDebitosHistorico1 with OutrosDebitosValor1, then the same names ending in 2.
    const auto par = [&](THistorico (&h)[2], const char *prefixo) {
        for (int i = 0; i < 2; ++i) {
            // The pointer from constData lives only until the end of this statement. That is
            // enough because texto makes its own string from it during the call; it must not be
            // stored.
            h[i].Texto = texto(QStringLiteral("%1Historico%2").arg(QString::fromUtf8(prefixo)).arg(i + 1).toUtf8().constData());
            h[i].Valor = valor(QStringLiteral("%1Valor%2").arg(QString::fromUtf8(prefixo)).arg(i + 1).toUtf8().constData());
        }
    };
    par(d.OutrosDebitos, "OutrosDebitos");
    par(d.EstornosCreditos, "EstornosCreditos");
    par(d.OutrosCreditos, "OutrosCreditos");
    par(d.EstornosDebitos, "EstornosDebitos");
    par(d.Deducoes, "Deducoes");
    d.SaldoCredorAnterior = valor("SaldoCredorPeriodoAnterior");

    std::vector<TLinhaDoLivro> livro;
    LinhasDaFolha(livro, 1, ApurarICMS(d));
    livro.push_back(LinhaDoResumo(1, {QString(), QString::fromUtf8("Informações complementares")}));
    livro.push_back(LinhaDoResumo(1, {QString(), QStringLiteral("Guias de recolhimento - DAE")}));
    // The four empty entries skip part, text, auxiliary and sum, so the captions land in the guide
    // columns and nothing prints beneath them from DetTexto.
    livro.push_back(LinhaDoResumo(1, {QString(), QString(), QString(), QString(), QString::fromUtf8("Número"), QStringLiteral("Data"),
                                      QStringLiteral("Valor"), QString::fromUtf8("Orgão arrecadador")}));
    // A date as day/month/year, for example 05/03/2024; empty both when there is no additional
    // data and when the field is null.
    const auto data = [&](const QString &campo) {
        if (DadosAdicionais.eof())
            return QString();
        const QVariant v = DadosAdicionais.fieldByName(campo).value();
        return v.isNull() ? QString() : v.toDateTime().date().toString(QStringLiteral("dd/MM/yyyy"));
    };
    // Three guide lines always print, read from columns ending in 1 to 3. Unused ones stay blank,
    // because a null value gives empty text in Dinheiro instead of "0,00".
    for (int n = 1; n <= 3; ++n) {
        const QString sufixo = QString::number(n);
        livro.push_back(LinhaDoResumo(1, {QString(), QString(), QString(), QString(), texto(("NumeroDAE" + sufixo).toUtf8().constData()),
                                          data(QStringLiteral("DataDAE") + sufixo),
                                          DadosAdicionais.eof() ? QString() : Dinheiro(DadosAdicionais.fieldByName(QStringLiteral("ValorDAE") + sufixo).value()),
                                          texto(("OrgaoDAE" + sufixo).toUtf8().constData())}));
    }
    livro.push_back(LinhaDoResumo(1, {QString(), QString::fromUtf8("Giuias de informação - DAPI")}));
    livro.push_back(LinhaDoResumo(1, {QString(), QStringLiteral("Data da entrega: ") + data(QStringLiteral("DataEntregaDAPI"))}));
    livro.push_back(LinhaDoResumo(1, {QString(), QString::fromUtf8("Local da entrega (banco/repartição): ") + texto("LocalEntregaDAPI")}));
    livro.push_back(LinhaDoResumo(1, {QString(), QString::fromUtf8("Observações : ") + texto("Observacao")}));
    // The second sheet exists only when the dialog's value isn't zero. Its lines carry sheet
    // number 2, while everything before them is on sheet 1.
    if (!Zero(ValorST))
        LinhasDaFolha(livro, 2, ApurarSubstituicaoTributaria(ValorST));
    Relatorio.addDataset(std::make_unique<TLinhasDoLivro>(QStringLiteral("Livro"), std::move(livro)));
}

// Adds to the options page the observation of the credit transfer, as a code box tied to a search
// combo, and the tax-substitution value. The controls are created, linked and registered before
// Inicializar and RestaurarMemorias, which close the constructor.
TResumoDeApuracaoDoICMS::TResumoDeApuracaoDoICMS(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TLivroFiscal(dono, QStringLiteral("ResumoDeApuracaoDoICMS"), QString::fromUtf8("Resumo de apuração do ICMS"), QString(), std::move(solicitante))
{
    edtObservacao = new TEdicao(pgnOpcoes);
    edtObservacao->setObjectName(QStringLiteral("edtObservacao"));
    edtObservacao->setMaxLength(6);
    edtObservacao->setMaximumWidth(60);
    cbxObservacao = new TDBEdicaoPesquisa(pgnOpcoes);
    cbxObservacao->setObjectName(QStringLiteral("cbxObservacao"));
    cbxObservacao->LookupField = QStringLiteral("CODOBS");
    cbxObservacao->Selected = {QStringLiteral("DESCOBS\t40\tObservação")};
    cbxObservacao->CanBeBlank = true;
    // The link is made in both directions, so each control knows the other: the box holds the code
    // and the combo shows the description.
    cbxObservacao->DefinirLinkEdit(edtObservacao);
    edtObservacao->DefinirLinkCombo(cbxObservacao);
    qryObservacao.setSql(QStringLiteral("select * from OBSERV"));
    // The lookup needs an open company connection. Without one the combo has no table, but the
    // code can still be typed in the box.
    if (ModuloDados && ModuloDados->Empresa.isConnected()) {
        qryObservacao.setConnection(&ModuloDados->Empresa);
        qryObservacao.setLockType(db::LockType::ReadOnly);
        qryObservacao.open();
        cbxObservacao->DefinirLookupTable(&qryObservacao);
    }
    // Called after the links and the lookup table are in place, so both controls finish loading
    // with their final setup. The combo is then left with nothing selected.
    edtObservacao->Loaded();
    cbxObservacao->Loaded();
    cbxObservacao->setCurrentIndex(-1);
    auto *rotulo = new QLabel(QString::fromUtf8("Observação fiscal de Transferência de Crédito de ICMS"), pgnOpcoes);
    rotulo->setBuddy(edtObservacao);
    auto *caixas = new QHBoxLayout;
    caixas->addWidget(edtObservacao);
    caixas->addWidget(cbxObservacao, 1);
    edtValorST = new QDoubleSpinBox(pgnOpcoes);
    edtValorST->setObjectName(QStringLiteral("edtValorST"));
    edtValorST->setDecimals(2);
    // Negative amounts are accepted too, and any value that isn't zero brings in the second sheet.
    edtValorST->setRange(-1e12, 1e12);
    auto *st = new QLabel(QString::fromUtf8("Valor da substituição tributária"), pgnOpcoes);
    st->setBuddy(edtValorST);
    // The four rows are placed at offsets 0 to 3 from the next free row, and AvancarLinha(4) below
    // accounts for them. A row added here needs both its own offset and a larger count there.
    if (auto *grade = qobject_cast<QGridLayout *>(pgnOpcoes->layout())) {
        grade->addWidget(rotulo, ProximaLinha(), 0);
        grade->addLayout(caixas, ProximaLinha() + 1, 0);
        grade->addWidget(st, ProximaLinha() + 2, 0);
        grade->addWidget(edtValorST, ProximaLinha() + 3, 0, Qt::AlignLeft);
    }
    AvancarLinha(4);
    // Registered before RestaurarMemorias so that the last code typed can be put back. The
    // substitution value is not registered here.
    MemoriaLocal.addText(QStringLiteral("edtObservacao.Text"), [this] { return edtObservacao->text(); },
                         [this](const QString &t) { edtObservacao->setText(t); });
    // the summary takes no filter
    memFiltro->hide();
    btnFiltro->hide();
    cbxIgnorarFiltro->hide();
    Inicializar();
    RestaurarMemorias();
}

// The combo is deleted by its Qt parent only after this class's members are gone. Detaching the
// table first keeps it from holding a pointer to qryObservacao once that dataset has been
// destroyed.
TResumoDeApuracaoDoICMS::~TResumoDeApuracaoDoICMS()
{
    cbxObservacao->DefinirLookupTable(nullptr);
}

TVisualizacaoDeRelatorio *TResumoDeApuracaoDoICMS::CriarTelaDeVisualizacao()
{
    return new TResumoDeApuracaoDoICMSVisualizacao(ui::mainWindow());
}

// Adds the observation's code to the parameters the base class passes. Text that isn't an integer
// raises an error before any OBS parameter is set.
void TResumoDeApuracaoDoICMS::PassarParametros()
{
    TLivroFiscal::PassarParametros();
    TVisualizacaoDeRelatorio *tela = ObterTelaDeVisualizacao();
    if (!tela)
        return;
    // the observation's code as the integer typed, 0 when none
    const QString t = edtObservacao->text().trimmed();
    bool ok = true;
    // The code goes through an integer and back to text, so "007" is sent as "7". An empty box
    // sends "0", and entries with no code or with another code then count as ordinary credits in
    // kApuracao.
    const int obs = t.isEmpty() ? 0 : t.toInt(&ok);
    if (!ok)
        throw std::runtime_error(QString::fromUtf8("'%1' não é um valor inteiro válido.").arg(t).toStdString());
    // The same code goes to every dataset that declares OBS, so the sums and the description refer
    // to one observation. Datasets without that parameter are left alone.
    for (db::Dataset *d : tela->DataSets())
        if (db::Param *p = d->params().find(QStringLiteral("OBS")))
            p->setValue(QString::number(obs));
}

// Gives the preview the substitution value twice: as the member Calcular tests for the second
// sheet, and as the report variable VALORST. It has to happen before Calcular, which would
// otherwise decide without the typed value.
void TResumoDeApuracaoDoICMS::PrepararTelaDeVisualizacao()
{
    TLivroFiscal::PrepararTelaDeVisualizacao();
    if (auto *tela = qobject_cast<TResumoDeApuracaoDoICMSVisualizacao *>(ObterTelaDeVisualizacao())) {
        tela->ValorST = edtValorST->value();
        tela->Relatorio.variables().setValue(QStringLiteral("VALORST"), edtValorST->value());
    }
}

// Adds no options of its own to those of TLivroFiscal; what makes it the IPI register is the
// preview it creates.
TRegistroDeApuracaoDoIPI::TRegistroDeApuracaoDoIPI(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TLivroFiscal(dono, QStringLiteral("RegistroDeApuracaoDoIPI"), QString::fromUtf8("Registro de apuração do IPI"), QString(), std::move(solicitante))
{
    Inicializar();
    RestaurarMemorias();
}

TVisualizacaoDeRelatorio *TRegistroDeApuracaoDoIPI::CriarTelaDeVisualizacao()
{
    // The true makes the shared preview use the IPI columns, captions and title.
    return new TRegistroDeApuracaoDoICMSVisualizacao(ui::mainWindow(), true);
}

namespace {

// One row: the exits' IPI apart from the exports', which are credits, and the entries' apart
// from the imports'.
const char *const kApuracaoDoIPI =
    "select sum(case when f.MOVIMENTO = 'Saida' and f.CODFIS like '7%' then coalesce(f.IPI, 0) else 0 end) as [CréditosSaídasExterior],\n"
    "  sum(case when f.MOVIMENTO = 'Saida' and coalesce(f.CODFIS, '') not like '7%' then coalesce(f.IPI, 0) else 0 end) as [Débitos],\n"
    "  sum(case when f.MOVIMENTO = 'Entrada' and f.CODFIS like '3%' then coalesce(f.IPI, 0) else 0 end) as [CréditosExterior],\n"
    "  sum(case when f.MOVIMENTO = 'Entrada' and coalesce(f.CODFIS, '') not like '3%' then coalesce(f.IPI, 0) else 0 end) as [Créditos]\n"
    "from FDocfinRegFisNova(:DATAINI, :DATAFIM) f where f.FILIAL = :FILIAL";

}

// Same layout as the ICMS summary with one extra dataset, the period's additional IPI data, found
// by the exact start and end of the period.
TResumoDeApuracaoDoIPIVisualizacao::TResumoDeApuracaoDoIPIVisualizacao(QWidget *dono)
    : TLivroFiscalVisualizacao(dono, QStringLiteral("ResumoDeApuracaoDoIPIVisualizacao"), QString::fromUtf8("Resumo de apuração do IPI"),
                               QString::fromUtf8(kApuracaoDoIPI).split(u'\n'))
{
    if (ModuloDados)
        DadosAdicionais.setConnection(&ModuloDados->Empresa);
    DadosAdicionais.setLockType(db::LockType::ReadOnly);
    DadosAdicionais.setSql(QStringLiteral("select * from DADOSADICIONAISIPI where FILIAL = :FILIAL and DATAINICIAL = :DATAINI and DATAFINAL = :DATAFIM"));
    Consultas << &DadosAdicionais;
    FolhasDoResumo(Relatorio, QString::fromUtf8("RESUMO DA APURAÇÃO DO IPI"));
    // Replaces the paper chosen in Folhas, so it has to come after FolhasDoResumo, which clears
    // the pages and creates the one changed here.
    Relatorio.pages().front()->setPaper(1, 0, 0, report::Orientation::Portrait);
}

// Follows the same path as the ICMS summary: sums and additional data into d, ApurarIPI for the
// lines, then the due dates of the balance and the remarks. Everything goes on sheet 1.
void TResumoDeApuracaoDoIPIVisualizacao::Calcular()
{
    PublicarCNPJ(*this);
    if (!Principal.isActive())
        Principal.open();
    if (!DadosAdicionais.isActive())
        DadosAdicionais.open();
    // Without an additional row this returns an invalid QVariant, which reads as 0 for amounts, as
    // empty text for histories and as a blank in Dinheiro. One check therefore serves every reader
    // below.
    const auto campo = [this](const QString &nome) { return DadosAdicionais.eof() ? QVariant() : DadosAdicionais.fieldByName(nome).value(); };
    const auto valor = [&](const char *nome) { return campo(QString::fromUtf8(nome)).toDouble(); };
    TDadosDaApuracaoDoIPI d;
    if (!Principal.eof()) {
        // Taken by position in the order of kApuracaoDoIPI's select list, where the credits of
        // exits abroad come before the debits.
        d.CreditosSaidasExterior = Principal.field(0).value().toDouble();
        d.Debitos = Principal.field(1).value().toDouble();
        d.CreditosExterior = Principal.field(2).value().toDouble();
        d.Creditos = Principal.field(3).value().toDouble();
    }
    d.ReducaoNacional = valor("RedEntMercNacionalValor");
    d.ReducaoExterior = valor("RedEntMercExternoValor");
    d.SaldoCredorAnterior = valor("SaldoCredorPeriodoAnterior");
    d.Ressarcimento = valor("RessarcimentoCreditos");
    // Builds the column names from the prefix: "OutrosCreditos" reads OutrosCreditosHistorico1 and
    // OutrosCreditosValor1, then the pair ending in 2.
    const auto par = [&](THistorico (&h)[2], const QString &prefixo) {
        for (int i = 0; i < 2; ++i) {
            h[i].Texto = campo(QStringLiteral("%1Historico%2").arg(prefixo).arg(i + 1)).toString();
            h[i].Valor = campo(QStringLiteral("%1Valor%2").arg(prefixo).arg(i + 1)).toDouble();
        }
    };
    par(d.EstornosDebitos, QStringLiteral("EstornosDebitos"));
    par(d.OutrosCreditos, QStringLiteral("OutrosCreditos"));
    par(d.EstornosCreditos, QStringLiteral("EstornosCreditos"));
    par(d.OutrosDebitos, QStringLiteral("OutrosDebitos"));
    std::vector<TLinhaDoLivro> livro;
    LinhasDaFolha(livro, 1, ApurarIPI(d));
    livro.push_back(LinhaDoResumo(1, {QString(), QString::fromUtf8("Distribuição do saldo devedor pelos prazos de recolhimento")}));
    livro.push_back(LinhaDoResumo(1, {QString(), QString(), QString(), QString(), QString::fromUtf8("Número de decêndios"), QStringLiteral("Data"),
                                      QStringLiteral("Valor")}));
    // Six lines always print, one for each set of columns such as SaldoDevedorDec1,
    // SaldoDevedorVencimento1 and SaldoDevedorValor1. Sets without data leave their line blank.
    for (int n = 1; n <= 6; ++n) {
        const QVariant vencimento = campo(QStringLiteral("SaldoDevedorVencimento%1").arg(n));
        livro.push_back(LinhaDoResumo(1, {QString(), QString(), QString(), QString(), campo(QStringLiteral("SaldoDevedorDec%1").arg(n)).toString(),
                                          vencimento.isNull() || !vencimento.isValid() ? QString() : vencimento.toDateTime().date().toString(QStringLiteral("dd/MM/yyyy")),
                                          Dinheiro(campo(QStringLiteral("SaldoDevedorValor%1").arg(n)))}));
    }
    livro.push_back(LinhaDoResumo(1, {QString(), QString::fromUtf8("Observações : ") + campo(QStringLiteral("Observacoes")).toString()}));
    Relatorio.addDataset(std::make_unique<TLinhasDoLivro>(QStringLiteral("Livro"), std::move(livro)));
}

// Has no options beyond the base dialog's; all the additional figures come from the period's
// stored row.
TResumoDeApuracaoDoIPI::TResumoDeApuracaoDoIPI(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TLivroFiscal(dono, QStringLiteral("ResumoDeApuracaoDoIPI"), QString::fromUtf8("Resumo de apuração do IPI"), QString(), std::move(solicitante))
{
    Inicializar();
    RestaurarMemorias();
}

TVisualizacaoDeRelatorio *TResumoDeApuracaoDoIPI::CriarTelaDeVisualizacao()
{
    return new TResumoDeApuracaoDoIPIVisualizacao(ui::mainWindow());
}

// Hands the requester over to the new dialog, so the caller's pointer is empty afterwards. The
// dialog gets the main window as its owner; the three functions below work the same way.
void AbrirRegistroDeApuracaoDoIPI(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TRegistroDeApuracaoDoIPI(ui::mainWindow(), std::move(solicitante)));
}

void AbrirResumoDeApuracaoDoIPI(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TResumoDeApuracaoDoIPI(ui::mainWindow(), std::move(solicitante)));
}

void AbrirRegistroDeApuracaoDoICMS(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TRegistroDeApuracaoDoICMS(ui::mainWindow(), std::move(solicitante)));
}

void AbrirResumoDeApuracaoDoICMS(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TResumoDeApuracaoDoICMS(ui::mainWindow(), std::move(solicitante)));
}

}
