/*
 * Builds and prints two listings: a branch's exits by destination state, cut into numbered sheets,
 * and the simple-shipment entries with their products. For the first, the options form puts the
 * final statement into its data form before the run, and Calcular turns the rows read into lines
 * that already carry the sums of their sheet and state. The bands add nothing up; they print what
 * they find in the dataset "Livro", so the layout depends on the column names made in the
 * calculation ("Folha", "Estado destino", "F_" and "E_" plus an amount's name). The second listing
 * calculates nothing: two linked datasets feed a master band and a detail band.
 */
#include "fiscal/listagens/OperacoesInterestaduais.h"

#include "fiscal/livros/ApuracaoDoICMS.h"

#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/core/TextoSQL.h"
#include "platform/db/Field.h"
#include "platform/report/Band.h"
#include "platform/report/Objects.h"
#include "platform/report/Page.h"
#include "platform/report/Report.h"
#include "platform/ui/MdiHost.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QRadioButton>

namespace fiscal {

namespace {

// One row a document: its fiscal rows of the period summed, the destination's registration
// beside them. The own-state line is emptied when those exits are asked for.
const char *const kOperacoes =
    "select * from (\n"
    "select f.SERDOC as [Série], f.NUMDOC as [Número], f.DATAEMI as [Emissão], c.NOMECAD as [Razão Social], c.CGCCPF as CGCCPF,\n"
    "  c.INSCEST as INSCEST, c.ENDERECO as [Endereço], c.CIDADE as Cidade, c.CEP as CEP, f.ESTADO as ESTADO, e.Nome as UF,\n"
    "  sum(f.Valorlcto) as [Valor contábil], sum(f.BASECALC) as BaseICMS, sum(f.ICM) as ICMS, sum(f.IPI) as IPI,\n"
    "  sum(f.[Isentas ICMS] + f.[Outras ICMS]) as Isentas, f.[Situação] as [Situação], sum(f.ICMSSTRIB) as [Substituição], f.Tipo as Tipo,\n"
    "  f.MOVIMENTO as Movimento, f.FILIAL as FILIAL, f.NUMINT as NUMINT\n"
    "from FDocfinRegFisNova(:DATAINI, :DATAFIM) f\n"
    "left join CADASTRO c on c.NUMCAD = f.NUMCAD\n"
    "left join Estados e on e.Estado = f.ESTADO\n"
    "where f.MOVIMENTO = 'Saída' and f.FILIAL = :FILIAL\n"
    "  and coalesce(f.ESTADO, '') <> coalesce((select b.ESTADO from FILIAL b where b.FILIAL = :FILIAL), '') /*Estado*/\n"
    "group by f.Tabela, f.NUMINT, f.SERDOC, f.NUMDOC, f.DATAEMI, c.NOMECAD, c.CGCCPF, c.INSCEST, c.ENDERECO, c.CIDADE, c.CEP, f.ESTADO, e.Nome,\n"
    "  f.[Situação], f.Tipo, f.MOVIMENTO, f.FILIAL\n"
    ") s /*WHERE*/\n"
    "order by UF, CEP, CGCCPF, [Número], NUMINT";

// Returns no rows (1 = 0); it is read for its columns, which become the fields of the operator's
// filter. Each alias must also exist in the derived table s of kOperacoes, because the options
// form puts "s." before it when it names the filter's fields.
const char *const kCamposDasOperacoes =
    "select f.NUMDOC as [Número], f.SERDOC as [Série], f.ESTADO as ESTADO, f.NUMINT as NUMINT, f.DATAEMI as [Emissão],\n"
    "  c.NOMECAD as [Razão Social], c.CGCCPF as CGCCPF, c.CIDADE as Cidade, c.CEP as CEP, f.Valorlcto as [Valor contábil]\n"
    "from FDocfinRegFisNova(NULL, NULL) f left join CADASTRO c on c.NUMCAD = f.NUMCAD where 1 = 0";

// The branch as issuer.
const char *const kEmitente =
    "select f.DESCFIL as Firma, substring(coalesce(p.CGC, ''), 1, 8) + coalesce(f.ESTAB, '') as CNPJ, f.INCEST as [Inscrição],\n"
    "  f.CIDADE as Cidade, f.ESTADO as Estado, f.CEP as CEP, f.ENDERECO as ENDERECO, f.NUMERO as NUMERO\n"
    "from FILIAL f cross join PEMPRESA p where f.FILIAL = :FILIAL";

// The right edge of the last column: 642 + 76.
constexpr double kLarguraLOI = 718;

// One printed cell of a document: its source column, its left edge and width, and which of the
// three lines, 11 units apart, it stands on.
struct TColunaLOI {
    const char *nome;
    double x, largura;
    int linha;   // of the document's three
    // An amount: printed through Valor, and repeated as a sum in the total bands by TotaisLOI.
    bool valor;
    const char *formato;  // a date's, or null
};
// Cells with the same x are stacked: Razão Social, Endereço and Cidade all start at 126, at
// heights 0, 11 and 22. The names marked as amounts must be the same as in
// TotaisDasOperacoesInterestaduais, since the total bands look for them with "F_" or "E_" in
// front; an amount added to one list alone would have no sum to print.
const TColunaLOI kColunasLOI[] = {
    {"Número", 0, 46, 0, false, nullptr},        {"Série", 48, 26, 0, false, nullptr},
    {"Emissão", 76, 48, 0, false, "dd/mm/yyyy"}, {"Razão Social", 126, 200, 0, false, nullptr},
    {"Endereço", 126, 200, 1, false, nullptr},   {"Cidade", 126, 200, 2, false, nullptr},
    {"CGCCPF", 328, 90, 0, false, nullptr},      {"INSCEST", 328, 90, 1, false, nullptr},
    {"CEP", 328, 90, 2, false, nullptr},         {"Valor contábil", 420, 72, 0, true, nullptr},
    {"BaseICMS", 494, 72, 0, true, nullptr},     {"ICMS", 568, 72, 0, true, nullptr},
    {"Substituição", 568, 72, 1, true, nullptr}, {"IPI", 642, 76, 0, true, nullptr},
    {"Isentas", 642, 76, 1, true, nullptr},
};

// Object names take no spaces: "Valor contábil" becomes "Valorcontábil". Only the memo's name is
// changed; the expressions keep the column's real name, space included.
QString NomeDoMemo(const char *coluna)
{
    return QString::fromUtf8(coluna).remove(u' ');
}

// The sums of a sheet or a state on the line of its caption, each under its column; the
// second line's sums (substitution, exempt and other) under the first.
void TotaisLOI(report::Band &b, const QString &prefixo, const QString &rotulo, const QString &origem)
{
    // The caption stands under the customer's name column (x 126), which has no sums.
    Texto(b, prefixo + QStringLiteral("Rotulo"), QRectF(126, 2, 200, 11), rotulo, 7, true);
    for (const TColunaLOI &c : kColunasLOI)
        if (c.valor)
            Valor(b, prefixo + NomeDoMemo(c.nome), QRectF(c.x, 2 + 11 * c.linha, c.largura, 11),
                  QStringLiteral("[Livro.\"%1%2\"]").arg(origem, QString::fromUtf8(c.nome)), 7, true);
}

}

// The position of a name in this list is also the index of its sum in every vector of the
// calculation, so code that reads SomasDasFolhas or SomasGerais must go by this order.
const QStringList &TotaisDasOperacoesInterestaduais()
{
    static const QStringList totais{QString::fromUtf8("Valor contábil"), QStringLiteral("BaseICMS"), QStringLiteral("ICMS"),
                                    QString::fromUtf8("Substituição"), QStringLiteral("IPI"), QStringLiteral("Isentas")};
    return totais;
}

// A document without a state counts as '' in the comparison, so it stays in the listing of a
// branch that has a state. The grouping includes the source table beside NUMINT, which keeps equal
// numbers from two tables as separate documents.
QStringList ConsultaDasOperacoesInterestaduais(bool proprioEstado)
{
    QStringList sql = QString::fromUtf8(kOperacoes).split(u'\n');
    // The whole line holding the marker is replaced, which drops the condition written before it.
    // Condition and marker must therefore stay together on one line of kOperacoes; the marker
    // itself remains in the statement as a plain SQL comment.
    if (proprioEstado)
        for (QString &l : sql)
            if (l.contains(QStringLiteral("/*Estado*/")))
                l = QStringLiteral("  /*Estado*/");
    return sql;
}

// One pass numbers the sheets and adds up; the sums are written on the lines once they are
// complete. With 12 to a sheet, 14 documents of one state followed by 3 of another give sheet 1
// with 12, sheet 2 with 2 and sheet 3 with 3. The rows must come grouped by state, as the
// statement orders them: a state that came back later would start a new sheet and a new sum.
TLivroCalculado CalcularOperacoesInterestaduais(const std::vector<TLinhaDoLivro> &linhas, int porFolha)
{
    const QStringList &totais = TotaisDasOperacoesInterestaduais();
    TLivroCalculado livro;
    std::vector<double> doEstado(size_t(totais.size()), 0.0);
    // Sized before the loop, so a period without documents still returns one zero for each amount.
    livro.SomasGerais.assign(size_t(totais.size()), 0.0);
    // Index of the first line of the state still open; the lines from here on have no "E_" columns
    // yet.
    size_t inicioDoEstado = 0;
    int naFolha = 0;
    // Ends the open state: writes its sums on each of its lines, then clears them and moves the
    // start to the next line to come. It has to run before the next state's first row is added to
    // the sums or to the lines.
    auto fecharEstado = [&] {
        for (size_t i = inicioDoEstado; i < livro.Linhas.size(); ++i)
            for (qsizetype k = 0; k < totais.size(); ++k) {
                livro.Linhas[i].Colunas << QStringLiteral("E_") + totais[k];
                livro.Linhas[i].Valores << doEstado[size_t(k)];
            }
        doEstado.assign(doEstado.size(), 0.0);
        inicioDoEstado = livro.Linhas.size();
    };
    QVariant estado;
    for (const TLinhaDoLivro &origem : linhas) {
        // UF is the state's name from Estados; when the join found none, the code in ESTADO takes
        // its place, so the document still has a destination to be grouped under and printed.
        const QVariant uf = origem.Valor(QStringLiteral("UF")).isNull() ? origem.Valor(QStringLiteral("ESTADO")) : origem.Valor(QStringLiteral("UF"));
        // a state begins a sheet of its own
        if (livro.Linhas.empty() || uf != estado || naFolha == porFolha) {
            // Only a change of state writes the state's sums. A sheet that is merely full opens
            // the next one and leaves the state's sum running across both.
            if (!livro.Linhas.empty() && uf != estado)
                fecharEstado();
            ++livro.Folhas;
            // One entry is added for each sheet, so sheet n is found at index n - 1 and back() is
            // the sheet being filled.
            livro.SomasDasFolhas.emplace_back(size_t(totais.size()), 0.0);
            naFolha = 0;
        }
        estado = uf;
        ++naFolha;
        TLinhaDoLivro l = origem;
        // Names and values are matched by position, so both lists must grow in the same order.
        l.Colunas << QStringLiteral("Folha") << QStringLiteral("Estado destino");
        l.Valores << livro.Folhas << uf;
        for (qsizetype k = 0; k < totais.size(); ++k) {
            const QVariant v = origem.Valor(totais[k]);
            // A null amount counts as zero in the sums; the line itself keeps the null.
            const double x = v.isNull() ? 0.0 : v.toDouble();
            livro.SomasDasFolhas.back()[size_t(k)] += x;
            doEstado[size_t(k)] += x;
            livro.SomasGerais[size_t(k)] += x;
        }
        livro.Linhas.push_back(std::move(l));
    }
    // The last state has no following row to close it.
    if (!livro.Linhas.empty())
        fecharEstado();
    // A sheet's sum is known only after its last document, hence this second pass over the
    // finished lines.
    for (TLinhaDoLivro &l : livro.Linhas) {
        const int folha = l.Valor(QStringLiteral("Folha")).toInt();
        for (qsizetype k = 0; k < totais.size(); ++k) {
            l.Colunas << QStringLiteral("F_") + totais[k];
            // Sheets count from 1, the vector from 0.
            l.Valores << livro.SomasDasFolhas[size_t(folha - 1)][size_t(k)];
        }
    }
    return livro;
}

// The base starts with the statement that leaves out the branch's own state; the options form
// replaces it in PrepararTelaDeVisualizacao according to its check box.
TListagemDeOperacoesInterestaduaisVisualizacao::TListagemDeOperacoesInterestaduaisVisualizacao(QWidget *dono)
    : TLivroFiscalVisualizacao(dono, QStringLiteral("ListagemDeOperacoesInterestaduaisVisualizacao"),
                               QString::fromUtf8("Listagem de Operações Interestaduais"), ConsultaDasOperacoesInterestaduais(false))
{
    // Replaces the head's query with the branch as issuer. Its CNPJ is the first 8 characters of
    // the company's CGC followed by the branch's ESTAB.
    Empresa.setSql(QString::fromUtf8(kEmitente));
    Relatorio.clearPages();
    report::Page &p = Relatorio.addPage();
    p.setPaper(9, 0, 0, report::Orientation::Portrait);
    report::Band &estado = p.addBand(report::BandType::GroupHeader, QStringLiteral("bndEstado"), QRectF(0, 130, kLarguraLOI, 1));
    // The group follows the same value on which the calculation changes state, so the printed
    // state total closes where the "E_" sums do.
    estado.setCondition(QStringLiteral("[Livro.\"Estado destino\"]"));
    // it only closes a state with its total: printed, it would begin the body before the sheet's break
    estado.setVisible(false);
    // This comes before the lookup below because it creates the band "bndFolha", which is then
    // enlarged and filled as the head.
    report::Band &dados = FolhasDoLivro(p, 138, kLarguraLOI, QStringLiteral("bndLinhas"), 36);
    // the form's head opens each sheet, read from the sheet's first document
    report::Band &cab = *p.findBand(QStringLiteral("bndFolha"));
    // The 130 units hold the frame (84) and three lines of column captions at 90, 101 and 112, the
    // last ending at 123.
    cab.setBounds(QRectF(0, 138, kLarguraLOI, 130));
    cab.addShape(QStringLiteral("shpMoldura"), QRectF(0, 0, kLarguraLOI, 84));
    Texto(cab, QStringLiteral("memEstado"), QRectF(4, 4, 300, 11), QString::fromUtf8("Estado Destinatário : [Livro.\"Estado destino\"]"), 8, true);
    Texto(cab, QStringLiteral("memTitulo"), QRectF(200, 4, 318, 14), QString::fromUtf8("Listagem de Operações Interestaduais"), 11, true, Qt::AlignHCenter);
    Texto(cab, QStringLiteral("memModelo"), QRectF(518, 4, 196, 11), QStringLiteral("LOI - Modelo P12"), 8, true, Qt::AlignRight);
    Texto(cab, QStringLiteral("memEmitente"), QRectF(4, 20, 500, 11), QStringLiteral("Emitente : [Empresa.\"Firma\"]"), 8);
    Texto(cab, QStringLiteral("memPagina"), QRectF(518, 20, 196, 11), QString::fromUtf8("Página : [PAGINA]"), 8, false, Qt::AlignRight);
    Texto(cab, QStringLiteral("memEndereco"), QRectF(4, 32, 400, 11), QString::fromUtf8("Endereço :  [Empresa.\"ENDERECO\"] [Empresa.\"NUMERO\"]"), 8);
    // [CNPJ] is a report variable that Calcular sets already punctuated, not the raw field of
    // Empresa.
    Texto(cab, QStringLiteral("memCNPJ"), QRectF(404, 32, 310, 11), QStringLiteral("CNPJ (MF) : [CNPJ]"), 8, false, Qt::AlignRight);
    Texto(cab, QStringLiteral("memPeriodo"), QRectF(4, 44, 400, 11), QStringLiteral("Periodo : [DATAINI] a [DATAFIM]"), 8);
    Texto(cab, QStringLiteral("memCidade"), QRectF(404, 44, 310, 11), QStringLiteral("[Empresa.\"Cidade\"] - [Empresa.\"Estado\"]  [Empresa.\"CEP\"]"), 8,
          false, Qt::AlignRight);
    Texto(cab, QStringLiteral("memEmissao"), QRectF(4, 56, 400, 11), QString::fromUtf8("Emissão : [DATE]"), 8);
    // Nine caption columns of up to three lines each, matching the stacked cells of a document; an
    // empty text creates no memo.
    const char *const cabecalhos[][3] = {{"N° NF", "", ""},        {"Série", "", ""},        {"Emissão", "", ""},
                                         {"Razão Social", "Endereço", "Cidade"}, {"CGC", "Insc. Estadual", "CEP"},
                                         {"Valor Contábil", "", ""}, {"Base cálculo", "", ""}, {"Valor do ICMS", "Vr. ICMS Subst", ""},
                                         {"Valor do IPI", "IS/N Trib", ""}};
    // Runs parallel to cabecalhos: entry i gives the left edge and width of caption column i. The
    // figures repeat those of kColunasLOI, so moving a column means changing both tables. From
    // index 5 on the columns are amounts and their captions align right.
    const double xs[][2] = {{0, 46}, {48, 26}, {76, 48}, {126, 200}, {328, 90}, {420, 72}, {494, 72}, {568, 72}, {642, 76}};
    for (int i = 0; i < 9; ++i)
        for (int k = 0; k < 3; ++k)
            if (*cabecalhos[i][k])
                Texto(cab, QStringLiteral("Cab%1_%2").arg(i).arg(k), QRectF(xs[i][0], 90 + 11 * k, xs[i][1], 11), QString::fromUtf8(cabecalhos[i][k]),
                      6.5, true, (i >= 5 ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop);

    // The body is drawn from the same table as the totals, which keeps each sum directly under its
    // column.
    for (const TColunaLOI &c : kColunasLOI) {
        const QRectF caixa(c.x, 11 * c.linha, c.largura, 11);
        const QString expressao = QStringLiteral("[Livro.\"%1\"]").arg(QString::fromUtf8(c.nome));
        report::Memo &m = c.valor ? Valor(dados, QStringLiteral("Det") + NomeDoMemo(c.nome), caixa, expressao)
                                  : Texto(dados, QStringLiteral("Det") + NomeDoMemo(c.nome), caixa, expressao);
        if (c.formato)
            m.setDisplayFormat(report::DisplayFormat::date(QString::fromUtf8(c.formato)));
    }
    // Every line of a sheet carries the same "F_" values, and every line of a state the same "E_"
    // values, so the footers can read them from whichever line of the group is current.
    report::Band &folha = p.addBand(report::BandType::GroupFooter, QStringLiteral("bndTotalDaFolha"), QRectF(0, 200, kLarguraLOI, 28));
    TotaisLOI(folha, QStringLiteral("Fol"), QStringLiteral("Total da folha:"), QStringLiteral("F_"));
    report::Band &total = p.addBand(report::BandType::GroupFooter, QStringLiteral("bndTotalDoEstado"), QRectF(0, 240, kLarguraLOI, 28));
    TotaisLOI(total, QStringLiteral("Est"), QStringLiteral("Total geral :"), QStringLiteral("E_"));
}

// Runs before the layout is printed: it fills the CNPJ variable, calculates the sheets, and
// registers the lines under the name "Livro" that the bands' expressions use.
void TListagemDeOperacoesInterestaduaisVisualizacao::Calcular()
{
    if (!Empresa.isActive())
        Empresa.open();
    // When the branch's row is not found the CNPJ prints blank, and no field is read from an empty
    // result.
    Relatorio.variables().setValue(QStringLiteral("CNPJ"), Empresa.eof() ? QString() : CNPJPontuado(Empresa.fieldByName(QStringLiteral("CNPJ")).asString()));
    // Folhas counts the sheets of the whole listing, so two states with one sheet each make 2 and
    // the sheet totals are printed as well.
    Livro = CalcularOperacoesInterestaduais(LinhasDaConsulta(), DocumentosPorFolha);
    // a listing of one sheet prints its state's total alone
    if (report::Band *rodape = Relatorio.findBand(QStringLiteral("bndTotalDaFolha")))
        rodape->setVisible(Livro.Folhas > 1);
    Relatorio.addDataset(std::make_unique<TLinhasDoLivro>(QStringLiteral("Livro"), Livro.Linhas));
}

// The order matters: the check box has to exist and be known to MemoriaLocal before
// RestaurarMemorias can set it, and the filter's fields are renamed after Inicializar and before
// the memories return.
TListagemDeOperacoesInterestaduais::TListagemDeOperacoesInterestaduais(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TLivroFiscal(dono, QStringLiteral("ListagemDeOperacoesInterestaduais"), QString::fromUtf8("Listagem de Operações Interestaduais"),
                   QString::fromUtf8(kCamposDasOperacoes), std::move(solicitante))
{
    cbxProprioEstado = new QCheckBox(QString::fromUtf8("Listar também as saídas para o estado da filial"), pgnOpcoes);
    cbxProprioEstado->setObjectName(QStringLiteral("cbxProprioEstado"));
    // The box is a child of the options page in any case; with a grid layout it also takes the
    // next free row, which AvancarLinha then marks as used.
    if (auto *grade = qobject_cast<QGridLayout *>(pgnOpcoes->layout()))
        grade->addWidget(cbxProprioEstado, ProximaLinha(), 0);
    AvancarLinha(1);
    // Remembered as "1" or "0"; any other text read back leaves the box unchecked.
    MemoriaLocal.addText(QStringLiteral("cbxProprioEstado.Checked"), [this] { return cbxProprioEstado->isChecked() ? QStringLiteral("1") : QStringLiteral("0"); },
                         [this](const QString &t) { cbxProprioEstado->setChecked(t == u"1"); });
    LigacaoDoFiltro = QStringLiteral("WHERE");
    Inicializar();
    // Filter field i belongs to column i of Campos. Its full name is the quoted label behind "s.",
    // because outside the derived table only the labels can be seen, not f.NUMDOC or c.NOMECAD.
    // The loop stops at the shorter of the two lists.
    for (size_t i = 0; i < CamposDoFiltro.size() && int(i) < Campos.fieldCount(); ++i)
        CamposDoFiltro[i].NomeCompleto = QStringLiteral("s.") + CitarIdentificadorSQL(Campos.field(int(i)).fieldName());
    RestaurarMemorias();
}

TVisualizacaoDeRelatorio *TListagemDeOperacoesInterestaduais::CriarTelaDeVisualizacao()
{
    return new TListagemDeOperacoesInterestaduaisVisualizacao(ui::mainWindow());
}

void TListagemDeOperacoesInterestaduais::PrepararTelaDeVisualizacao()
{
    TLivroFiscal::PrepararTelaDeVisualizacao();
    // a data form made for this run: its statement is set once
    db::Dataset &q = ObterQueryPrincipal();
    q.close();
    q.setSql(ConsultaDasOperacoesInterestaduais(cbxProprioEstado->isChecked()));
}

void AbrirListagemDeOperacoesInterestaduais(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TListagemDeOperacoesInterestaduais(ui::mainWindow(), std::move(solicitante)));
}

namespace {

// The entries of simple shipment; the operator's filter at the derived table's marker, the
// order chosen after it.
const char *const kSimplesRemessa =
    "select * from (select d.NUMINT as numint, d.DATENT as datent, d.CODDOC as coddoc, d.NUMDOC as numdoc, d.SERDOC as serdoc,\n"
    "  d.FORNECEDOR as numcad, c.NOMECAD as nomecad, d.CODFIS as codfis, d.TOTITENS as totitens, d.HISTORICO as Historico,\n"
    "  case when d.CODFIS is null then null else substring(d.CODFIS, 1, 1) + '.' + substring(d.CODFIS, 2, 3) end as CFOP\n"
    "from DOCPAG d join CADASTRO c on c.NUMCAD = d.FORNECEDOR\n"
    "where d.Tipo = 'Simples remessa') s\n"
    "/*where*/";
// Returns no rows; the options form opens it to learn the fields that can be filtered.
const char *const kCamposDaSimplesRemessa =
    "select d.NUMINT as numint, d.DATENT as datent, d.CODDOC as coddoc, d.NUMDOC as numdoc, d.SERDOC as serdoc, d.FORNECEDOR as numcad,\n"
    "  c.NOMECAD as nomecad, d.CODFIS as codfis, d.TOTITENS as totitens, d.HISTORICO as Historico\n"
    "from DOCPAG d join CADASTRO c on c.NUMCAD = d.FORNECEDOR where 1 = 0";
// The parameter :numint is filled from the current row of Movimento through the master source, so
// it must keep the name of that statement's column.
const char *const kProdutosDaRemessa =
    "select i.NUMREF as numref, r.IDENT as ident, i.Complemento as complemento from DOCPAGIT i left join REF r on r.NUMREF = i.NUMREF\n"
    "where i.NUMINT = :numint order by i.ID_ITEM";

// The right edge of the products' column: 764 + 226.
constexpr double kLarguraDaRemessa = 990;

}

TListagemEntradasSimplesRemessaVisualizacao::TListagemEntradasSimplesRemessaVisualizacao(QWidget *dono) : TVisualizacaoDeRelatorio(dono)
{
    setObjectName(QStringLiteral("ListagemEntradasSimplesRemessaVisualizacao"));
    setWindowTitle(QStringLiteral("Listagem de entradas de simples remessa"));
    // Without the data module the datasets get no connection, but the layout below is still built.
    if (ModuloDados) {
        Movimento.setConnection(&ModuloDados->Empresa);
        Produtos.setConnection(&ModuloDados->Empresa);
    }
    for (db::Dataset *d : {&Movimento, &Produtos})
        d->setLockType(db::LockType::ReadOnly);
    // The CFOP column puts a point after the first character of CODFIS: 1915 prints as 1.915, and
    // a null stays null.
    Movimento.setSql(QString::fromUtf8(kSimplesRemessa).split(u'\n'));
    Produtos.setSql(QString::fromUtf8(kProdutosDaRemessa));
    // Ties the products to the document at hand: as Movimento moves to another row, Produtos reads
    // that row's items.
    Produtos.setMasterSource(&dtsMovimento);
    Consultas << &Movimento << &Produtos;
    // The name is freed first, so that the expressions with frpCampos read Movimento.
    Relatorio.removeDataset(QStringLiteral("frpCampos"));
    Relatorio.addDataset(QStringLiteral("frpCampos"), Movimento);
    Relatorio.addDataset(QStringLiteral("frpProdutos"), Produtos);

    Relatorio.clearPages();
    report::Page &p = Relatorio.addPage();
    p.setPaper(9, 0, 0, report::Orientation::Landscape);
    struct TColunaDaRemessa {
        const char *nome, *cabecalho, *expressao;
        double x, largura;
    };
    // An empty expression gives a caption without a cell: the products come from the detail band,
    // whose memo repeats the position 764 and width 226.
    const TColunaDaRemessa colunas[] = {
        {"Interno", "Interno", "[frpCampos.\"numint\"]", 0, 40},
        {"Entrada", "Entrada", "[frpCampos.\"datent\"]", 42, 44},
        {"Documento", "Documento", "[frpCampos.\"coddoc\"] [frpCampos.\"numdoc\"] [frpCampos.\"serdoc\"]", 88, 110},
        {"Cadastro", "Cliente / Fornecedor", "[frpCampos.\"numcad\"] [frpCampos.\"nomecad\"]", 200, 230},
        {"Codfis", "Codfis", "[frpCampos.\"CFOP\"]", 432, 36},
        {"Valor", "Valor", "[frpCampos.\"totitens\"]", 470, 70},
        {"Historico", "Histórico", "[frpCampos.\"Historico\"]", 546, 216},
        {"Produtos", "Produtos", "", 764, 226},
    };
    report::Band &cab = p.addBand(report::BandType::PageHeader, QStringLiteral("bndCabecalho"), QRectF(0, 0, kLarguraDaRemessa, 32));
    Texto(cab, QStringLiteral("memTitulo"), QRectF(0, 0, kLarguraDaRemessa, 14), QStringLiteral("Listagem de entradas de simples remessa"), 10, true,
          Qt::AlignHCenter | Qt::AlignTop);
    report::Band &linhas = p.addBand(report::BandType::MasterData, QStringLiteral("bndDocumentos"), QRectF(0, 40, kLarguraDaRemessa, 11));
    linhas.setDataset(QStringLiteral("frpCampos"));
    for (const TColunaDaRemessa &c : colunas) {
        const QString nome = QString::fromUtf8(c.nome);
        Texto(cab, QStringLiteral("Cab") + nome, QRectF(c.x, 18, c.largura, 11), QString::fromUtf8(c.cabecalho), 7, true,
              (nome == u"Valor" ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop);
        if (!*c.expressao)
            continue;
        report::Memo &m = nome == u"Valor" ? Valor(linhas, QStringLiteral("Det") + nome, QRectF(c.x, 0, c.largura, 11), QString::fromUtf8(c.expressao))
                                           : Texto(linhas, QStringLiteral("Det") + nome, QRectF(c.x, 0, c.largura, 11), QString::fromUtf8(c.expressao));
        if (nome == u"Entrada")
            m.setDisplayFormat(report::DisplayFormat::date(QStringLiteral("dd/mm/yy")));
    }
    // One line for each product below its document, so a document with three items takes three
    // detail lines.
    report::Band &produtos = p.addBand(report::BandType::DetailData, QStringLiteral("bndProdutos"), QRectF(0, 60, kLarguraDaRemessa, 11));
    produtos.setDataset(QStringLiteral("frpProdutos"));
    Texto(produtos, QStringLiteral("DetProduto"), QRectF(764, 0, 226, 11), QStringLiteral("[frpProdutos.\"numref\"] - [frpProdutos.\"ident\"]"));
    report::Band &fim = p.addBand(report::BandType::ReportSummary, QStringLiteral("bndFim"), QRectF(0, 80, kLarguraDaRemessa, 4));
    fim.addLine(QStringLiteral("linFim"), QRectF(0, 1, kLarguraDaRemessa, 0));
}

TListagemEntradasSimplesRemessa::TListagemEntradasSimplesRemessa(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TRelatorioFrp(dono, false, std::move(solicitante))
{
    setObjectName(QStringLiteral("ListagemEntradasSimplesRemessa"));
    setWindowTitle(QStringLiteral("Listagem de entradas de simples remessa"));
    if (ModuloDados) {
        Campos.setConnection(&ModuloDados->Empresa);
        ModuloDados->LigarDataSet(Campos);
    }
    Campos.setSql(QString::fromUtf8(kCamposDaSimplesRemessa));
    // Opened before Inicializar, so that the columns are already there when the form is set up.
    Campos.open();
    if (pnlCampos)
        pnlCampos->hide();
    Inicializar();
    // Landscape suits the 990 units of the layout. It is chosen before RestaurarMemorias, so
    // whatever that call restores is applied last.
    oriPaisagem->setChecked(true);
    RestaurarMemorias();
}

TVisualizacaoDeRelatorio *TListagemEntradasSimplesRemessa::CriarTelaDeVisualizacao()
{
    return new TListagemEntradasSimplesRemessaVisualizacao(ui::mainWindow());
}

void AbrirListagemEntradasSimplesRemessa(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TListagemEntradasSimplesRemessa(ui::mainWindow(), std::move(solicitante)));
}

}
