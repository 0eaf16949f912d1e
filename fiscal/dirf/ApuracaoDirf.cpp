/*
 * Builds the yearly withholding report from the records the DIRF collection returns. The options
 * window turns its fields into a TOpcoesDaApuracaoDirf and copies it to the preview before the
 * run; Calcular then collects the records with ColetarDirf, folds them with LinhasDaApuracaoDirf
 * into one line per beneficiary, code and month, and hands them to the report as the dataset
 * "Movimento". The page laid out in MontarLayout finds its data by dataset and column name, so the
 * names there and in Calcular have to agree. Amounts stay whole cents until Calcular converts them
 * for printing.
 */
#include "fiscal/dirf/ApuracaoDirf.h"
#include "fiscal/dirf/JanelasDaDirf.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/forms/controles/DBEdicaoPesquisa.h"
#include "Repositorio/forms/controles/Edicao.h"
#include "platform/db/Field.h"
#include "platform/report/Band.h"
#include "platform/report/Objects.h"
#include "platform/report/Page.h"
#include "platform/report/Report.h"
#include "platform/ui/MdiHost.h"

#include <QCheckBox>
#include <QLineEdit>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

namespace fiscal::dirf {

namespace {

// The reference stays valid after the call, since the lists live in a static map. tipo has to be
// one of its keys: at() throws std::out_of_range for another.
const std::set<int> &Codigos(const char *tipo)
{
    // Built once, on the first call. The codes are plain ints without leading zeros: a literal
    // such as 0561 would be read as octal and give 369.
    static const std::map<QString, std::set<int>> listas{
        {QStringLiteral("IRRF"), {3208, 9478, 5286, 490,  6813, 6800, 5232, 8053, 3426, 3533, 9466, 5565, 8673, 2808, 8468, 5928, 924,
                                  8045, 7769, 7594, 7431, 9412, 5029, 5557, 6904, 9453, 3251, 481,  5299, 5204, 5706, 2932, 9385, 5273,
                                  3249, 3576, 5217, 5944, 3562, 3850, 3842, 916,  3280, 1708, 9427, 3563, 4371, 3277, 3550, 588,  1889,
                                  561,  473,  6799, 3579, 422,  2063, 3699, 6891, 3540, 5936, 5035, 1895, 5192, 3223, 3556, 610}},
        {QStringLiteral("COFINS"), {3644, 6840, 2172, 4234, 7650, 7498, 9248, 7987, 8645, 5629, 855,  1994, 4685, 5442,
                                    9562, 2960, 5477, 929,  760,  776,  3316, 3332, 7403, 7784, 1840, 782,  809,  5856,
                                    9073, 434,  474,  468,  1330, 935,  880,  2836, 6120, 1759, 6623, 8240, 6337, 8156}},
        {QStringLiteral("PIS"), {8237, 6636, 6324, 8143, 3616, 6824, 2849, 8002, 7634, 7460, 9250, 4574, 8496, 8109,
                                 8301, 5602, 447,  1947, 497,  4562, 5434, 753,  9558, 2986, 6656, 6912, 3885, 906,
                                 691,  679,  8205, 3359, 3360, 7200, 1347, 7797, 1921, 724,  8459, 449,  912,  513}},
        {QStringLiteral("CSLL"), {5638, 3657, 2851, 2372, 6012, 6773, 2484, 7647, 7485, 9235, 6758, 2030, 2469, 2973,
                                  3877, 3260, 3308, 7307, 5802, 7837, 191,  542,  1324, 6649, 8252, 8169, 6094}},
        {QStringLiteral("TF"), {5952}},
    };
    return listas.at(QString::fromLatin1(tipo));
}

// Indexed with Mes - 1, so month 1 gives "Janeiro". The text goes through fromUtf8 because of
// "Março".
const char *const kMeses[] = {"Janeiro", "Fevereiro", "Março",    "Abril",    "Maio",     "Junho",
                              "Julho",   "Agosto",    "Setembro", "Outubro", "Novembro", "Dezembro"};

// For the printed value only: the sums are finished in cents before this, so 123456 becomes
// 1234.56 and no fraction builds up from record to record.
double Reais(std::int64_t centavos)
{
    return double(centavos) / 100.0;
}

// A document counts when either its issue date or its payment date (the due date if there is no
// payment) lies in the period. The upper bound is the day after DATAFIM, exclusive, so a document
// stamped 18:30 on the last day is still in.
const char *const kDocumentosDoPeriodo =
    "select NUMINT from DOCPAG\n"
    "where TIPO in ('Nota de serviço', 'RPA', 'BolsaComIRRF', 'RetençãoCSLL_COFINS_PIS', 'RetençãoPIS', 'RetençãoCOFINS', 'RetençãoCSLL')\n"
    "  and ((DATAEMI >= :DATAINI and DATAEMI < dateadd(day, 1, :DATAFIM))\n"
    "    or (coalesce(DATAPGTO, DATAVENC) >= :DATAINI and coalesce(DATAPGTO, DATAVENC) < dateadd(day, 1, :DATAFIM)))";

// Width shared by the bands and the full-width texts; the last column ends at 866 + 86 = 952,
// inside it.
constexpr double kLargura = 1040;

// Describes a column once for both its heading and its detail cell, so the two stay aligned. Nome
// must begin with a three-letter prefix, which the heading swaps for "Cab"; Campo must be a column
// of the dataset Calcular builds; Valor marks an amount, aligned to the right.
struct TColuna {
    const char *Nome, *Cabecalho, *Campo;
    double X, Largura;
    bool Valor;
};
// Each X is the previous X plus its Largura plus a gap of 2: 324 + 100 + 2 = 426 for IRRF.
// Widening a column means moving those to its right.
const TColuna kColunas[] = {
    {"DetDescricao", "Descrição do Rendimento", "Descricao", 0, 250, false},
    {"DetMes", "MÊS", "Mês", 252, 70, false},
    {"DetBase", "BASE", "Nominal", 324, 100, true},
    {"DetIRRF", "IRRF", "IRRF", 426, 86, true},
    {"DetINSS", "INSS", "INSS", 514, 86, true},
    {"DetCSLL", "CSLL", "CSLL", 602, 86, true},
    {"DetCOFINS", "COFINS", "COFINS", 690, 86, true},
    {"DetTF", "CO/CS./PIS", "TF", 778, 86, true},
    {"DetPIS", "PIS", "PIS", 866, 86, true},
};

void MontarLayout(report::Report &r)
{
    // Starting from no pages keeps a second call from adding the same page again.
    r.clearPages();
    report::Page &p = r.addPage();
    p.setPaper(9, 0, 0, report::Orientation::Landscape);
    report::Band &cab = p.addBand(report::BandType::PageHeader, QStringLiteral("bndCabecalho"), QRectF(0, 0, kLargura, 48));
    Texto(cab, QStringLiteral("memTitulo"), QRectF(0, 0, kLargura, 16),
          QString::fromUtf8("COMPROVANTE ANUAL DE RENDIMENTOS PAGOS OU CREDITADOS E DE RETENÇÃO DE IMPOSTOS  NA FONTE"), 11, true,
          Qt::AlignHCenter | Qt::AlignTop);
    Texto(cab, QStringLiteral("memRazao"), QRectF(0, 20, 500, 12), QStringLiteral("[PEmpresa.\"RAZAO_SOC\"]"), 8, true);
    Texto(cab, QStringLiteral("memCNPJ"), QRectF(0, 34, 300, 12), QStringLiteral("CNPJ: [PEmpresa.\"CGC\"]"), 8);
    Texto(cab, QStringLiteral("memInscricao"), QRectF(320, 34, 300, 12), QStringLiteral("INSC. ESTADUAL: [PEmpresa.\"INSCRICAO\"]"), 8);

    report::Band &pessoa = p.addBand(report::BandType::GroupHeader, QStringLiteral("bndBeneficiario"), QRectF(0, 54, kLargura, 40));
    // A group opens when this value changes from one row to the next, so the rows of a Numcad have
    // to arrive together; the sort in LinhasDaApuracaoDirf sees to that.
    pessoa.setCondition(QStringLiteral("[Movimento.\"Numcad\"]"));
    Texto(pessoa, QStringLiteral("memPessoa"), QRectF(0, 2, kLargura, 11),
          QString::fromUtf8("PESSOA [Movimento.\"Pessoa\"] BENEFICIÁRIA DOS RENDIMENTOS"), 8, true);
    Texto(pessoa, QStringLiteral("memBeneficiario"), QRectF(0, 14, kLargura, 11),
          QStringLiteral("[Movimento.\"CGCCPF\"] - [Movimento.\"Nomecad\"] - [Movimento.\"Numcad\"]"), 8);
    Texto(pessoa, QStringLiteral("memRendimentos"), QRectF(0, 26, kLargura, 11), QStringLiteral("RENDIMENTOS E IMPOSTOS RETIDOS NA FONTE"), 8, true);

    report::Band &codigo = p.addBand(report::BandType::GroupHeader, QStringLiteral("bndCodigo"), QRectF(0, 100, kLargura, 26));
    // The value joins Numcad and code, as in "25/0588". With the code alone, two beneficiaries in
    // a row under the same code would show no change between them.
    codigo.setCondition(QStringLiteral("[Movimento.\"GrupoDoCodigo\"]"));
    Texto(codigo, QStringLiteral("memCodigo"), QRectF(0, 2, kLargura, 11),
          QString::fromUtf8("Código de retenção [Movimento.\"Código da Retenção\"]"), 8, true);
    // Headings are named after their cells: "DetBase" loses its first three letters and becomes
    // "CabBase".
    for (const TColuna &c : kColunas)
        Texto(codigo, QStringLiteral("Cab") + QString::fromUtf8(c.Nome).mid(3), QRectF(c.X, 14, c.Largura, 10), QString::fromUtf8(c.Cabecalho), 7,
              true, (c.Valor ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop);

    report::Band &linhas = p.addBand(report::BandType::MasterData, QStringLiteral("bndLinhas"), QRectF(0, 130, kLargura, 11));
    linhas.setDataset(QStringLiteral("Movimento"));
    for (const TColuna &c : kColunas) {
        // Gives an expression such as [Movimento."Nominal"], so a misspelt Campo is not caught
        // when compiling.
        const QString e = QStringLiteral("[Movimento.\"%1\"]").arg(QString::fromUtf8(c.Campo));
        if (c.Valor)
            Valor(linhas, QString::fromUtf8(c.Nome), QRectF(c.X, 0, c.Largura, 11), e);
        else
            Texto(linhas, QString::fromUtf8(c.Nome), QRectF(c.X, 0, c.Largura, 11), e);
    }

    report::Band &rodape = p.addBand(report::BandType::PageFooter, QStringLiteral("bndRodape"), QRectF(0, 500, kLargura, 40));
    Texto(rodape, QStringLiteral("memResponsavel"), QRectF(0, 0, kLargura, 11), QString::fromUtf8("RESPONSÁVEL PELAS INFORMAÇÕES"), 8, true);
    Texto(rodape, QStringLiteral("memAssinatura"), QRectF(0, 16, kLargura, 11),
          QStringLiteral("Nome: ______________________________   Data: ____/____/________   Assinatura: ______________________________"), 8);
}

}

QString TipoDoCodigoDaDirf(const QString &codigo)
{
    // toInt reads base 10, so "0561" and " 561 " both give 561; empty or non-numeric text fails
    // and returns an empty kind.
    bool ok = false;
    const int n = codigo.trimmed().toInt(&ok);
    if (!ok)
        return {};
    // The lists are tried in this order and the first that holds the number decides: 5952 is in
    // none of the first four and ends as "TF".
    for (const char *tipo : {"IRRF", "COFINS", "PIS", "CSLL", "TF"})
        if (Codigos(tipo).count(n))
            return QString::fromLatin1(tipo);
    return {};
}

// Records of the same beneficiary, code and month meet on one map key: an RTRT of 100000 and an
// RTIRF of 1500 for March under an income tax code give one line with Nominal 100000 and IRRF
// 1500. Two codes stay on separate lines even when they are of the same kind.
std::vector<TLinhaDaApuracaoDirf> LinhasDaApuracaoDirf(const std::vector<TLinhaDaDirf> &registros, bool porDocumento)
{
    // a beneficiary's month under a code, whatever the number of its value records
    std::map<std::tuple<qint64, QString, QString, int>, TLinhaDaApuracaoDirf> linhas;
    for (const TLinhaDaDirf &r : registros) {
        // a code of no list is declared all the same: listed as income tax, which is what its
        // "RTIRF" holds
        QString tipo = TipoDoCodigoDaDirf(r.Codigo);
        if (tipo.isEmpty())
            tipo = QStringLiteral("IRRF");
        for (int m = 0; m < 12; ++m) {
            const std::int64_t v = r.Centavos[size_t(m)];
            // Has to come before the map access below, because operator[] would create a line for
            // each empty month.
            if (v <= 0)
                continue;
            TLinhaDaApuracaoDirf &l = linhas[{r.Numcad, r.CgcCpf, r.Codigo, m + 1}];
            // The identifying fields are overwritten by each record of the key; only the amounts
            // add up.
            l.Mes = m + 1;
            l.Codigo = r.Codigo;
            l.Tipo = tipo;
            l.Nome = r.Nome;
            l.CgcCpf = r.CgcCpf;
            l.Numcad = r.Numcad;
            if (r.TipoRegistro2 == u"RTRT")
                l.Nominal += v;
            else if (r.TipoRegistro2 == u"RTPO") {
                if (tipo == u"IRRF")
                    l.INSS += v;
            } else if (r.TipoRegistro2 == u"RTIRF") {
                // TF can be the last resort because tipo is by now one of the five kinds: an
                // unlisted code was turned into IRRF above.
                std::int64_t *coluna = tipo == u"IRRF" ? &l.IRRF : tipo == u"COFINS" ? &l.COFINS : tipo == u"PIS" ? &l.PIS : tipo == u"CSLL" ? &l.CSLL : &l.TF;
                *coluna += v;
            }
        }
    }
    std::vector<TLinhaDaApuracaoDirf> r;
    // The map is not used again, so its lines are moved out instead of copied.
    for (auto &[chave, l] : linhas)
        r.push_back(std::move(l));
    // Names compare without regard to case, so "Ana" and "ANA" tie here and the later keys settle
    // the order.
    std::stable_sort(r.begin(), r.end(), [porDocumento](const TLinhaDaApuracaoDirf &a, const TLinhaDaApuracaoDirf &b) {
        const QString &ca = porDocumento ? a.CgcCpf : a.Nome;
        const QString &cb = porDocumento ? b.CgcCpf : b.Nome;
        if (const int c = QString::compare(ca, cb, Qt::CaseInsensitive); c != 0)
            return c < 0;
        // Keeps namesakes apart: with two beneficiaries of the same name, 10 and 25, all lines of
        // 10 come first. Otherwise their codes would mix and the report would open their headings
        // over and over.
        if (a.Numcad != b.Numcad)
            return a.Numcad < b.Numcad;
        // Compared as text, so "0588" comes before "1708", while "588" would come after it.
        if (a.Codigo != b.Codigo)
            return a.Codigo < b.Codigo;
        return a.Mes < b.Mes;
    });
    return r;
}

TApuracaoDirfNovaVisualizacao::TApuracaoDirfNovaVisualizacao(QWidget *dono)
    : TLivroFiscalVisualizacao(dono, QStringLiteral("ApuracaoDirfNovaVisualizacao"), QString::fromUtf8("Relatório de apuração da DIRF"),
                               // the period's documents the DIRF reads: none, and the operator is told so before the run
                               QString::fromUtf8(kDocumentosDoPeriodo).split(u'\n'))
{
    // Without a data module the company query is left unconnected; Calcular needs the module to
    // exist.
    if (ModuloDados)
        PEmpresa.setConnection(&ModuloDados->Empresa);
    PEmpresa.setLockType(db::LockType::ReadOnly);
    PEmpresa.setSql(QStringLiteral("select RAZAO_SOC, CGC, INSCRICAO from PEMPRESA"));
    Consultas << &PEmpresa;
    // The layout reads the company under this name, as in [PEmpresa."CGC"].
    Relatorio.addDataset(QStringLiteral("PEmpresa"), PEmpresa);
    MontarLayout(Relatorio);
}

void TApuracaoDirfNovaVisualizacao::Calcular()
{
    // The generation is fixed at De2013, so persons' receipts are placed by payment date, or due
    // date when there is none, and not by issue date.
    std::vector<TLinhaDaDirf> registros = ColetarDirf(ModuloDados->Empresa, TGeracaoDirf::De2013, Opcoes.Dirf);
    // Filtering after the collection does not disturb the minimum, which ColetarDirf works out for
    // each person separately.
    if (Opcoes.Beneficiario != 0)
        std::erase_if(registros, [this](const TLinhaDaDirf &l) { return l.Numcad != Opcoes.Beneficiario; });
    // These names pair by position with the values given to Linha below; a new column needs its
    // value at the same place there.
    const QStringList colunas{QStringLiteral("Mês"),    QString::fromUtf8("Código da Retenção"), QStringLiteral("Numcad"),
                              QStringLiteral("Nomecad"), QStringLiteral("CGCCPF"), QStringLiteral("Pessoa"), QStringLiteral("Descricao"),
                              QStringLiteral("Nominal"), QStringLiteral("INSS"), QStringLiteral("IRRF"), QStringLiteral("COFINS"),
                              QStringLiteral("CSLL"), QStringLiteral("PIS"), QStringLiteral("TF"), QStringLiteral("GrupoDoCodigo")};
    std::vector<TLinhaDoLivro> linhas;
    for (const TLinhaDaApuracaoDirf &l : LinhasDaApuracaoDirf(registros, Opcoes.PorDocumento)) {
        // The length of the document decides: the 11 digits of a CPF make a person, the 14 of a
        // CNPJ a company.
        const bool fisica = l.CgcCpf.trimmed().size() < 14;
        linhas.push_back(Linha(colunas, {QString::fromUtf8(kMeses[l.Mes - 1]), l.Codigo, l.Numcad, l.Nome, l.CgcCpf,
                                         fisica ? QString::fromUtf8("FÍSICA") : QString::fromUtf8("JURÍDICA"),
                                         fisica ? QString::fromUtf8("Serviços prestados por Pessoa Física")
                                                : QString::fromUtf8("Serviços prestados por Pessoa Jurídica"),
                                         Reais(l.Nominal), Reais(l.INSS), Reais(l.IRRF), Reais(l.COFINS), Reais(l.CSLL), Reais(l.PIS),
                                         Reais(l.TF), QString::number(l.Numcad) + u'/' + l.Codigo}));
    }
    // The name is the one that bndLinhas and the group conditions refer to.
    Relatorio.addDataset(std::make_unique<TLinhasDoLivro>(QStringLiteral("Movimento"), std::move(linhas)));
}

TApuracaoDirfNova::TApuracaoDirfNova(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TRelatorioDeDeclaracao(dono, QStringLiteral("ApuracaoDirfNova"), QString::fromUtf8("Relatório de apuração da DIRF"), QString(),
                             std::move(solicitante))
{
    cbxConsolidar = new QCheckBox(QStringLiteral("Consolidar dados de todas as filiais"), pgnOpcoes);
    cbxConsolidar->setObjectName(QStringLiteral("cbxConsolidar"));
    AdicionarNaPagina(QString(), cbxConsolidar);
    edtCadastro = new QLineEdit(pgnOpcoes);
    edtCadastro->setObjectName(QStringLiteral("edtCadastro"));
    edtCadastro->setMaximumWidth(90);
    AdicionarNaPagina(QString::fromUtf8("Beneficiário"), edtCadastro);
    edtValorBase = new QLineEdit(pgnOpcoes);
    edtValorBase->setObjectName(QStringLiteral("edtValorBase"));
    edtValorBase->setMaximumWidth(120);
    edtValorBase->setText(QStringLiteral("0"));
    AdicionarNaPagina(QString::fromUtf8("Valor mínimo anual"), edtValorBase);
    cbxOrdenar = new QCheckBox(QStringLiteral("Ordenar por CNPJ/CPF"), pgnOpcoes);
    cbxOrdenar->setObjectName(QStringLiteral("cbxOrdenar"));
    AdicionarNaPagina(QString(), cbxOrdenar);
    // Ticking writes branch 0 and locks both branch fields; unticking clears the branch, and
    // Opcoes then refuses to go on until one is typed.
    const auto consolidar = [this] {
        edtFilial->setEnabled(!cbxConsolidar->isChecked());
        cbxFilial->setEnabled(!cbxConsolidar->isChecked());
        edtFilial->setText(cbxConsolidar->isChecked() ? QStringLiteral("0") : QString());
    };
    // setChecked does not emit clicked, which is why the constructor calls consolidar itself after
    // ticking the box.
    connect(cbxConsolidar, &QCheckBox::clicked, this, consolidar);
    connect(edtCadastro, &QLineEdit::textChanged, this, [this] { AtualizarOrdem(); });

    // The lambdas copy the pointer e, since the loop variable no longer exists when the texts are
    // saved or restored.
    for (const auto &[nome, e] : {std::pair{"edtCadastro.Text", edtCadastro}, std::pair{"edtValorBase.Text", edtValorBase}})
        MemoriaLocal.addText(QString::fromLatin1(nome), [e] { return e->text(); }, [e](const QString &v) { e->setText(v); });
    MemoriaLocal.addBoolean(QStringLiteral("cbxOrdenar.Checked"), [this] { return cbxOrdenar->isChecked(); },
                            [this](bool v) { cbxOrdenar->setChecked(v); });
    Inicializar();
    // Comes after the registrations above, so that the stored values reach these fields too.
    RestaurarMemorias();
    // no branch kept: every branch, until the operator types one
    if (edtFilial->text().trimmed().isEmpty() || edtFilial->text().trimmed() == u"0") {
        cbxConsolidar->setChecked(true);
        consolidar();
    }
    // The stored values may pair a beneficiary with a ticked order box; this brings the two back
    // in line.
    AtualizarOrdem();
}

void TApuracaoDirfNova::AtualizarOrdem()
{
    // one beneficiary is ordered by name
    const bool todos = edtCadastro->text().trimmed().isEmpty();
    // Unticked as well as disabled, or the box would stay ticked where the operator could not
    // change it.
    if (!todos)
        cbxOrdenar->setChecked(false);
    cbxOrdenar->setEnabled(todos);
}

TOpcoesDaApuracaoDirf TApuracaoDirfNova::Opcoes() const
{
    TOpcoesDaApuracaoDirf o;
    const QString filial = edtFilial->text().trimmed();
    // an erased branch would select nothing at all
    if (filial.isEmpty() && !cbxConsolidar->isChecked())
        throw EErro(QString::fromUtf8("Informe a filial ou marque \"Consolidar dados de todas as filiais\""));
    // "Nenhuma" is the word Coletar tests for to leave out the branch condition; a typed 0 means
    // the same as the box.
    o.Dirf.Filial = cbxConsolidar->isChecked() || filial == u"0" ? QStringLiteral("Nenhuma") : filial;
    o.Dirf.DataInicial = edtDataInicial->date();
    o.Dirf.DataFinal = edtDataFinal->date();
    // Rounded to a whole amount: 1000.40 becomes 1000 and 1000.50 becomes 1001.
    o.Dirf.ValorMinimo = std::round(ValorMinimoDigitado(edtValorBase->text()));
    // Starts true because an empty beneficiary skips the conversion; text such as "12a" turns it
    // false and is refused.
    bool ok = true;
    const QString beneficiario = edtCadastro->text().trimmed();
    o.Beneficiario = beneficiario.isEmpty() ? 0 : beneficiario.toLongLong(&ok);
    if (!ok)
        throw EErro(QStringLiteral("'%1' não é um valor inteiro válido").arg(beneficiario));
    o.PorDocumento = cbxOrdenar->isChecked() && o.Beneficiario == 0;
    return o;
}

TVisualizacaoDeRelatorio *TApuracaoDirfNova::CriarTelaDeVisualizacao()
{
    return new TApuracaoDirfNovaVisualizacao(ui::mainWindow());
}

void TApuracaoDirfNova::PrepararTelaDeVisualizacao()
{
    TRelatorioDeDeclaracao::PrepararTelaDeVisualizacao();
    // Calcular reads this copy, so it has to be set before the run. Opcoes throws on a refused
    // field, and the preview then keeps its former options. If the preview is missing or of
    // another class the cast gives null and nothing is copied.
    if (auto *tela = qobject_cast<TApuracaoDirfNovaVisualizacao *>(ObterTelaDeVisualizacao()))
        tela->Opcoes = Opcoes();
}

void AbrirApuracaoDirfNova(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TApuracaoDirfNova(ui::mainWindow(), std::move(solicitante)));
}

}
