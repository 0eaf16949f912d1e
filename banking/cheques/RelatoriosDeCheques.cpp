/*
 * Turns cheque entries from DIARIO and DIACAN into rows of ready text for report previews. Each
 * form collects its choices, CriarTelaDeVisualizacao builds a preview whose page ModeloDeLista
 * lays out in code, and AbrirDataSets reads the data and writes it with Linha. Both sides meet in
 * the preview's Linhas dataset, whose columns are filled by position, so a change to a column list
 * needs the same change in the rows written. CalcularCopiasDeCheques and CalcularChequesEmitidos
 * keep selection and grouping apart from the forms, while the cancelled list runs its query inside
 * AbrirDataSets. The queries take their connections from ModuloDados, which must exist before a
 * report is filled.
 */
#include "banking/cheques/RelatoriosDeCheques.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "banking/movimento/MovimentoBancario.h"
#include "platform/db/Connection.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/report/Band.h"
#include "platform/report/Objects.h"
#include "platform/report/Page.h"
#include "platform/report/Report.h"
#include "platform/ui/MdiHost.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMainWindow>
#include <QSpinBox>

#include <algorithm>
#include <map>

namespace {

// Midnight of the day, so that a plain date can be bound to a date and time parameter.
QDateTime Dia(const QDate &d) { return QDateTime(d, QTime(0, 0)); }
// Brazilian format whatever the machine's locale: 1234.5 becomes "1.234,50". Amounts enter the
// listings as this text, so sums must be made on the doubles beforehand.
QString Moeda(double v) { return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', 2); }

// Prepares a read-only query on the Empresa connection but doesn't open it: callers bind the
// parameters first and open it themselves. ModuloDados is dereferenced without a test.
void Consultar(db::Dataset &q, const QString &sql)
{
    q.setConnection(&ModuloDados->Empresa);
    q.setLockType(db::LockType::ReadOnly);
    q.setSql(sql);
}

// Issued cheques are those the cheque printing dated, unless the installation says it does not.
bool UsaDataDeEmissao()
{
    // Set up by hand because PARFN is read through EmpresaAdm, whereas Consultar is tied to
    // Empresa.
    db::Dataset q;
    q.setConnection(&ModuloDados->EmpresaAdm);
    q.setLockType(db::LockType::ReadOnly);
    q.setSql(QStringLiteral("select ChequeEmitido from PARFN"));
    q.open();
    // Only an explicit "N", in either case and with blanks around it, turns the issue date off. A
    // table without rows or an empty value counts as yes.
    return q.isEmpty() || q.field(0).asString().trimmed().toUpper() != u"N";
}

// One column of a listing. `nome` becomes the dataset field, part of the memo names and the key in
// the memo's expression, so it must be unique within a list and plain Latin-1. `titulo` is decoded
// as UTF-8 and may carry accents. `x` and `largura` are measured inside bands 700 wide; the lists
// below end exactly there, as in 345 + 355.
struct TColuna {
    const char *nome, *titulo;
    double x, largura;
    bool direita;
};

// A listing over `d`'s text fields: a page header of titles and a line per row.
void ModeloDeLista(TVisualizacaoDeRelatorio &v, db::Dataset &d, const std::vector<TColuna> &colunas)
{
    // The rows come from Linha rather than from a query, so the dataset is local and gets its
    // fields here. Their order is that of `colunas`, which is the order Linha writes in.
    d.setLocal(true);
    for (const TColuna &c : colunas)
        d.addField(QLatin1String(c.nome), db::FieldType::String, 4000);
    // The name frpCampos is released first and then bound to `d`, and the old pages are dropped,
    // so the layout below is the only one left in the report.
    v.Relatorio.removeDataset(QStringLiteral("frpCampos"));
    v.Relatorio.addDataset(QStringLiteral("frpCampos"), d);
    v.Relatorio.clearPages();
    report::Page &p = v.Relatorio.addPage();
    report::Band &cab = p.addBand(report::BandType::PageHeader, QStringLiteral("bndCabecalho"), QRectF(0, 40, 700, 14));
    report::Band &det = p.addBand(report::BandType::MasterData, QStringLiteral("bndMestre"), QRectF(0, 60, 700, 13));
    // Ties the band to the rows, giving one printed line per row. The name must match both the
    // dataset registered above and the prefix in the memo expressions.
    det.setDataset(QStringLiteral("frpCampos"));
    for (const TColuna &c : colunas) {
        report::Memo &t = cab.addMemo(QStringLiteral("cab") + QLatin1String(c.nome), QRectF(c.x, 0, c.largura, 12), QString::fromUtf8(c.titulo));
        report::Memo &m = det.addMemo(QStringLiteral("det") + QLatin1String(c.nome), QRectF(c.x, 0, c.largura, 12),
                                      QStringLiteral("[frpCampos.\"") + QLatin1String(c.nome) + QStringLiteral("\"]"));
        // Long or multi-line text, such as the histories of a grouped cheque joined by line
        // breaks, has to grow downwards instead of being cut at the 12 units of height.
        m.setStretch(true);
        if (c.direita) {
            t.setAlignment(Qt::AlignRight | Qt::AlignTop);
            m.setAlignment(Qt::AlignRight | Qt::AlignTop);
        }
    }
}

// Appends one row, matching values to fields by position. A shorter list leaves the remaining
// fields unset, which the copy sheets use for lines with text but no amount; values beyond the
// last field are ignored.
void Linha(db::Dataset &d, const QStringList &valores)
{
    d.append();
    for (int i = 0; i < valores.size() && i < d.fieldCount(); ++i)
        d.field(i).setValue(valores[i]);
    d.post();
}

// Description of a cheque document for the options text. An unknown code gives an empty string.
QString DescricaoDoDocumento(const QString &coddoc)
{
    db::Dataset q;
    Consultar(q, QStringLiteral("select DESCDOC from DOCUMENT where CODDOC = :C"));
    q.paramByName(QStringLiteral("C")).setValue(coddoc);
    try {
        q.open();
    } catch (const std::exception &) {
        // The description is only decoration in the heading, so a failed query yields an empty
        // text rather than stopping the report.
        return {};
    }
    return q.isEmpty() ? QString() : q.field(0).asString().trimmed();
}

} // namespace

// Works in three passes: read the entries and merge the grouped ones, sort the cheques, then fetch
// the paid documents of each. The documents come last because a group's smallest Numlan is known
// only once every entry has been read.
std::vector<TCopiaDeCheque> CalcularCopiasDeCheques(int conta, const QString &coddoc, const QDate &de, const QDate &ate, int documentos,
                                                    bool duasColunas)
{
    // This column name is put into the statement in three places, the selected EMISSAO and both
    // period limits, so the date printed as issued is the one that was filtered on.
    const QString data = UsaDataDeEmissao() ? QStringLiteral("d.DATAEMI") : QStringLiteral("d.DATALAN");
    db::Dataset q;
    // Both ends of the period are included and only whole days count: an entry of the 10th at
    // 15:00 with `ate` on the 10th gives a difference of 0 and stays. A null date gives a null
    // difference and drops the entry, so filtering by DATAEMI leaves out entries without an issue
    // date. A null NUMCHQ is read as 0, meaning ungrouped.
    Consultar(q, QStringLiteral("select coalesce(d.NUMCHQ, 0), d.CODCONTA, d.NUMLAN, d.DATALAN, d.CODDOC, d.NUMDOC, %1 as EMISSAO, d.VALOR, c.NOMEBANCO, "
                                "c.CONTA, d.FAVORECIDO, d.HISTORICO, d.D_C from DIARIO d left join CONTA c on c.CODCONTA = d.CODCONTA "
                                "where d.NUMDOC is not null and trim(d.NUMDOC) <> '' and d.CODDOC = :CODDOC and d.CODCONTA = :CODCONTA "
                                "and datediff(day, %1, :DATAINI) <= 0 and datediff(day, %1, :DATAFIM) >= 0 order by d.NUMLAN")
                    .arg(data));
    q.paramByName(QStringLiteral("CODDOC")).setValue(coddoc);
    q.paramByName(QStringLiteral("CODCONTA")).setValue(conta);
    q.paramByName(QStringLiteral("DATAINI")).setValue(Dia(de));
    q.paramByName(QStringLiteral("DATAFIM")).setValue(Dia(ate));
    q.open();
    std::vector<TCopiaDeCheque> r;
    // Maps a group number to its position in `r`. Positions stay valid when push_back moves the
    // vector's storage, which pointers or references would not.
    std::map<int, size_t> grupos;
    // Value and history of each entry in a group, kept apart because the merged record holds only
    // one history.
    std::map<int, std::vector<std::pair<double, QString>>> historicos;
    for (; !q.eof(); q.next()) {
        // a cheque pays: only money out
        if (!EhLancamentoDeDebito(q.field(12).asString()))
            continue;
        TCopiaDeCheque c;
        c.Numchq = q.field(0).asInteger();
        c.Codconta = q.field(1).asInteger();
        c.Numlan = q.field(2).asInteger();
        c.Datalan = q.field(3).asDateTime().date();
        c.Coddoc = q.field(4).asString().trimmed();
        c.Numdoc = q.field(5).asString().trimmed();
        c.Dataemi = q.field(6).asDateTime().date();
        c.Valor = q.field(7).asFloat();
        c.Nomebanco = q.field(8).asString().trimmed();
        c.Conta = q.field(9).asString().trimmed();
        c.Favorecido = q.field(10).asString().trimmed();
        c.Historico = q.field(11).asString().trimmed();
        // Numbers above zero mark a group; entries with 0 are never merged and each become a
        // cheque of their own.
        if (c.Numchq > 0) {
            // Must come before the merge below leaves the loop with `continue`, so that the first
            // entry and all later ones are recorded.
            historicos[c.Numchq].emplace_back(c.Valor, c.Historico);
            if (auto it = grupos.find(c.Numchq); it != grupos.end()) {
                TCopiaDeCheque &g = r[it->second];
                // The values add up while the other fields keep their smallest value, each on its
                // own. Entries of 300.00 "LUZ" and 120.50 "AGUA" give 420.50 with the history
                // "AGUA", and the payee kept may come from a different entry than the number.
                g.Valor += c.Valor;
                g.Numlan = std::min(g.Numlan, c.Numlan);
                g.Datalan = std::min(g.Datalan, c.Datalan);
                // An invalid QDate compares as earlier than a valid one, so without these tests an
                // entry lacking an issue date would wipe out the group's date or keep a real one
                // from being taken.
                if (c.Dataemi.isValid() && (!g.Dataemi.isValid() || c.Dataemi < g.Dataemi))
                    g.Dataemi = c.Dataemi;
                g.Numdoc = std::min(g.Numdoc, c.Numdoc);
                g.Favorecido = std::min(g.Favorecido, c.Favorecido);
                g.Historico = std::min(g.Historico, c.Historico);
                continue;
            }
            grupos.emplace(c.Numchq, r.size());
        }
        r.push_back(c);
    }
    // Document numbers are text but are ordered as numbers, so "9" comes before "10". Under the
    // same number the larger value comes first, and equal ones keep the NUMLAN order of the query.
    std::stable_sort(r.begin(), r.end(), [](const auto &a, const auto &b) {
        return a.Numdoc != b.Numdoc ? a.Numdoc.toLongLong() < b.Numdoc.toLongLong() : a.Valor > b.Valor;
    });
    // the paid documents of each cheque: its entry's, or every grouped entry's
    const QString membros = QStringLiteral("(%1.NUMLANBCO = :N%2 or (:G%2 > 0 and %1.NUMLANBCO in (select g.NUMLAN from DIARIO g where g.NUMCHQ = :H%2)))");
    // One dataset serves every cheque and is reopened with new parameters. The union has two
    // halves, documents paid whole and single instalments with their parent document, and the
    // suffix 1 or 2 gives each half parameter names of its own. The first half returns an empty
    // H2, since only instalments bring a second history.
    db::Dataset docs;
    Consultar(docs, QStringLiteral("select p.CODDOC, p.NUMDOC, p.SERDOC, p.HISTORICO, '' as H2, p.VALORPAGO, p.NUMINT from DOCPAG p where ")
                        + membros.arg(QStringLiteral("p")).arg(1)
                        + QStringLiteral(" union all select p.CODDOC, p.NUMDOC, p.SERDOC, p.HISTORICO, v.Historico, v.VALORPAGO, p.NUMINT "
                                         "from DOCPAGVC v join DOCPAG p on p.NUMINT = v.NUMINT where ")
                        + membros.arg(QStringLiteral("v")).arg(2));
    for (TCopiaDeCheque &c : r) {
        // The label tells which number identifies the cheque: with Numchq 0 and Numlan 812 it
        // reads "Lançamento número 812", with Numchq 45 "Agrupamento número 45".
        c.Lancamento = c.Numchq < 1 ? QString::fromUtf8("Lançamento número %1").arg(c.Numlan) : QString::fromUtf8("Agrupamento número %1").arg(c.Numchq);
        if (c.Numchq < 1) {
            c.HistoricoImpresso = c.Historico;
        } else {
            // Works on a copy, sorted from the smallest value up. The two entries of 300.00 and
            // 120.50 print as "120,50 - AGUA" and below it "300,00 - LUZ".
            auto h = historicos[c.Numchq];
            std::stable_sort(h.begin(), h.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
            QStringList linhas;
            for (const auto &[valor, texto] : h)
                linhas << Moeda(valor) + QStringLiteral(" - ") + texto;
            c.HistoricoImpresso = linhas.join(QStringLiteral("\r\n"));
        }
        // Closed before the parameters change, so that the open below runs for this cheque and not
        // with the rows of the previous one.
        docs.close();
        for (int i : {1, 2}) {
            docs.paramByName(QStringLiteral("N%1").arg(i)).setValue(c.Numlan);
            // Numchq is bound twice: as G it switches the group condition on only when above zero,
            // as H it finds the group's entries. An ungrouped cheque is therefore matched by
            // Numlan alone.
            docs.paramByName(QStringLiteral("G%1").arg(i)).setValue(c.Numchq);
            docs.paramByName(QStringLiteral("H%1").arg(i)).setValue(c.Numchq);
        }
        docs.open();
        std::vector<TDocumentoDoCheque> lista;
        for (; !docs.eof(); docs.next()) {
            TDocumentoDoCheque d;
            QStringList partes;
            // Code, number and series are joined by spaces with the blank ones skipped, so "NF",
            // "123" and no series give "NF 123" without a trailing space.
            for (int i = 0; i < 3; ++i)
                if (const QString t = docs.field(i).asString().trimmed(); !t.isEmpty())
                    partes << t;
            d.Documento = partes.join(u' ');
            d.Historico = docs.field(3).asString().trimmed();
            if (duasColunas && !docs.field(4).asString().trimmed().isEmpty())
                d.Historico += u' ' + docs.field(4).asString().trimmed();
            d.ValorPago = docs.field(5).asFloat();
            // Rows count as equal when the printed text and the amount agree. The test comes after
            // the instalment's history is appended, so two instalments with different histories
            // both stay.
            const bool repetido = std::any_of(lista.begin(), lista.end(), [&d](const TDocumentoDoCheque &o) {
                return o.Documento == d.Documento && o.Historico == d.Historico && o.ValorPago == d.ValorPago;
            });
            // Only the two-column sheet drops repeated rows; the one-column sheet keeps them, and
            // they count in its total.
            if (!repetido || !duasColunas)
                lista.push_back(d);
        }
        std::stable_sort(lista.begin(), lista.end(), [](const auto &a, const auto &b) { return a.ValorPago < b.ValorPago; });
        // Cutting after the sort is what keeps the smallest payments: with five documents and a
        // limit of three, the two largest go. A negative limit is taken as zero.
        if (int(lista.size()) > documentos)
            lista.resize(size_t(std::max(0, documentos)));
        c.Documentos = std::move(lista);
    }
    docs.close();
    return r;
}

// Returns one record per entry, without merging groups. The order matters to the caller, which
// finds the end of a cheque by comparing neighbouring records.
std::vector<TChequeDoRelatorio> CalcularChequesEmitidos(const QString &coddoc, bool tambemNaoEmitidos)
{
    db::Dataset q;
    // An entry without an issue date falls back to its entry date for both display and order. Such
    // entries appear only with `tambemNaoEmitidos`, which leaves out the extra condition.
    Consultar(q, QStringLiteral("select NUMLAN, coalesce(DATAEMI, DATALAN) as DATAEMI, CODCONTA, NUMDOC, coalesce(NUMCHQ, 0), VALOR, FAVORECIDO "
                                "from DIARIO where CODDOC = :CODDOC%1 order by CODCONTA, coalesce(DATAEMI, DATALAN), NUMDOC, NUMLAN")
                    .arg(tambemNaoEmitidos ? QString() : QStringLiteral(" and DATAEMI is not null")));
    q.paramByName(QStringLiteral("CODDOC")).setValue(coddoc);
    q.open();
    std::vector<TChequeDoRelatorio> r;
    for (; !q.eof(); q.next()) {
        TChequeDoRelatorio c;
        c.Numlan = q.field(0).asInteger();
        c.Dataemi = q.field(1).asDateTime().date();
        c.Codconta = q.field(2).asInteger();
        c.Numdoc = q.field(3).asString().trimmed();
        c.Numchq = q.field(4).asInteger();
        c.Valor = q.field(5).asFloat();
        c.Favorecido = q.field(6).asString().trimmed();
        r.push_back(c);
    }
    return r;
}

// The copy sheets.

TCopiaDeCheques::TCopiaDeCheques(QWidget *dono, bool duasColunas, std::unique_ptr<TSolicitante> solicitante)
    : TRelatorioBancario(dono, duasColunas ? QStringLiteral("CopiaDeCheques") : QStringLiteral("ChequeCopia"),
                         duasColunas ? QString::fromUtf8("Cópia de cheques em duas colunas") : QString::fromUtf8("Cópia de cheques em uma coluna"),
                         std::move(solicitante)),
      DuasColunas(duasColunas)
{
    edtCodconta = CampoDeConta(0, QStringLiteral("Conta"));
    edtCoddoc = new QLineEdit(painel_);
    edtCoddoc->setObjectName(QStringLiteral("edtCoddoc"));
    edtCoddoc->setMaxLength(3);
    auto *rotulo = new QLabel(QStringLiteral("Documento"), painel_);
    rotulo->setBuddy(edtCoddoc);
    grade_->addWidget(rotulo, 1, 0);
    grade_->addWidget(edtCoddoc, 1, 1);
    // textEdited fires for typing but not for setText, so writing the upper-case text back doesn't
    // call this handler again.
    connect(edtCoddoc, &QLineEdit::textEdited, this, [this](const QString &t) { edtCoddoc->setText(t.toUpper()); });
    Memoria.addText(QStringLiteral("edtCoddoc.Text"), [this] { return edtCoddoc->text(); }, [this](const QString &v) { edtCoddoc->setText(v); });
    // Without a data module there is nothing to query, so the form can still be built and shows
    // the issue label. Otherwise the label names the date that CalcularCopiasDeCheques will filter
    // on.
    const bool emissao = !ModuloDados || UsaDataDeEmissao();
    auto *periodo = new QLabel(emissao ? QString::fromUtf8("Emissão") : QString::fromUtf8("Lançamento"), painel_);
    periodo->setObjectName(QStringLiteral("gbxPeriodo"));
    grade_->addWidget(periodo, 2, 0);
    edtDataInicial = CampoDeData(3, QString::fromUtf8("Início"), QStringLiteral("edtDataInicial"));
    edtDataFinal = CampoDeData(4, QStringLiteral("Fim"), QStringLiteral("edtDataFinal"));
    cbxImprimirDebitos = new QCheckBox(QStringLiteral("Imprimir documentos quitados"), painel_);
    cbxImprimirDebitos->setObjectName(QStringLiteral("cbxImprimirDebitos"));
    grade_->addWidget(cbxImprimirDebitos, 5, 0, 1, 3);
    edtQtde = new QSpinBox(painel_);
    edtQtde->setObjectName(QStringLiteral("edtQtde"));
    edtQtde->setRange(1, 99999);
    edtQtde->setValue(99999);
    auto *rQtde = new QLabel(QString::fromUtf8("Quantidade máxima\nde documentos\nquitados a exibir:"), painel_);
    rQtde->setBuddy(edtQtde);
    grade_->addWidget(rQtde, 6, 0);
    grade_->addWidget(edtQtde, 6, 1);
    Memoria.addBoolean(QStringLiteral("cbxImprimirDebitos.Checked"), [this] { return cbxImprimirDebitos->isChecked(); },
                       [this](bool v) { cbxImprimirDebitos->setChecked(v); });
    Memoria.addInteger(QStringLiteral("edtQtde.Value"), [this] { return edtQtde->value(); }, [this](int v) { edtQtde->setValue(v); });
    connect(cbxImprimirDebitos, &QCheckBox::toggled, this, [this] { AtualizarControles(); });
    // These boxes are tested one by one because some may be null. They are ticked before the
    // memories are restored, so the ticks act as defaults.
    for (QCheckBox *c : {cbxEmpresa, cbxIdentificacao, cbxOpcoes, cbxPagina, cbxData, cbxHora})
        if (c)
            c->setChecked(true);
    // Comes after all controls exist and have registered with Memoria, whose setters write
    // straight into them. The last call is needed because toggled fires only on a change: if the
    // box stays unticked, nothing else here would set the state of edtQtde.
    Inicializar();
    RestaurarMemorias();
    AtualizarControles();
}

void TCopiaDeCheques::AtualizarControles()
{
    TRelatorioBancario::AtualizarControles();
    // edtQtde is null until the constructor creates it, so an earlier call passes through. Once it
    // exists, cbxImprimirDebitos does too, being created before it.
    if (edtQtde)
        edtQtde->setEnabled(cbxImprimirDebitos->isChecked());
}

QString TCopiaDeCheques::DescricaoDasOpcoes()
{
    return QStringLiteral("Conta: ") + edtCodconta->text().trimmed() + u' ' + NomeDaConta() + QStringLiteral("\nDocumento: ") + edtCoddoc->text()
           + QStringLiteral("\nDe ") + edtDataInicial->date().toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" a ")
           + edtDataFinal->date().toString(QStringLiteral("dd/MM/yyyy"));
}

// Both sheets share one layout of a wide text and a right-aligned amount, with empty titles. They
// differ in the preview's name and caption.
TVisualizacaoDeRelatorio *TCopiaDeCheques::CriarTelaDeVisualizacao()
{
    auto *v = new TVisualizacaoBancaria(ui::mainWindow(), DuasColunas ? QStringLiteral("CopiaDeChequesVisualizacao")
                                                                      : QStringLiteral("ChequeCopiaVisualizacao"));
    v->setWindowTitle(DuasColunas ? QString::fromUtf8("Cópia de cheques - Visualização")
                                  : QString::fromUtf8("Copia de Cheque em uma Coluna - Visualização"));
    ModeloDeLista(*v, v->Linhas, {{"Texto", "", 0, 560, false}, {"Valor", "", 565, 135, true}});
    return v;
}

void TCopiaDeCheques::AbrirDataSets()
{
    // The cast gives null when the preview is of another type, and then nothing is filled.
    auto *tela = qobject_cast<TVisualizacaoBancaria *>(ObterTelaDeVisualizacao());
    if (!tela)
        return;
    // The one-column sheet lists the paid documents whatever the box says; the two-column sheet
    // only when it is ticked.
    const bool documentos = cbxImprimirDebitos->isChecked() || !DuasColunas;
    const auto cheques = CalcularCopiasDeCheques(ContaEscolhida(), edtCoddoc->text().trimmed(), edtDataInicial->date(), edtDataFinal->date(),
                                                 edtQtde->value(), DuasColunas);
    ConfirmarSemRegistros(cheques.empty());
    tela->Relatorio.variables().setValue(QStringLiteral("IMPDOCS"), cbxImprimirDebitos->isChecked() ? 1 : 0);
    db::Dataset &d = tela->Linhas;
    d.close();
    d.open();
    const QString f = QStringLiteral("dd/MM/yyyy");
    for (const TCopiaDeCheque &c : cheques) {
        // Bank and account go into one arg call, which replaces both marks in a single pass. With
        // separate calls, a bank name containing "%3" would have its own text replaced.
        Linha(d, {QStringLiteral("Conta corrente: %1 %2 - %3").arg(c.Codconta).arg(c.Nomebanco, c.Conta)});
        Linha(d, {QStringLiteral(" Cheque    : ") + c.Numdoc + QStringLiteral("   Data: ") + c.Datalan.toString(f) + QStringLiteral("   Emitido em: ")
                  + c.Dataemi.toString(f)});
        Linha(d, {c.Lancamento, QStringLiteral("Valor: ") + Moeda(c.Valor)});
        Linha(d, {QStringLiteral("Favorecido: ") + c.Favorecido});
        // Two columns print the history of every grouped entry, one column the single history kept
        // by the merge.
        Linha(d, {QString::fromUtf8("Histórico: ") + (DuasColunas ? c.HistoricoImpresso : c.Historico)});
        if (documentos) {
            double total = 0;
            for (const TDocumentoDoCheque &doc : c.Documentos) {
                Linha(d, {doc.Documento + QStringLiteral("  ") + doc.Historico, Moeda(doc.ValorPago)});
                // Adds only the documents listed, so when edtQtde cuts the list the total covers
                // the part shown and not the whole cheque.
                total += doc.ValorPago;
            }
            if (!DuasColunas && !c.Documentos.empty())
                Linha(d, {QStringLiteral("Total >>>"), Moeda(total)});
        }
        if (DuasColunas)
            Linha(d, {QStringLiteral("Valor do cheque : ") + Moeda(c.Valor)});
        Linha(d, {QStringLiteral("Assinado por: ") + QString(DuasColunas ? 46 : 52, u'_')});
    }
    d.first();
}

// Cheques issued.

TRelatorioDeChequesEmitidos::TRelatorioDeChequesEmitidos(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TRelatorioBancario(dono, QStringLiteral("RelatorioDeChequesEmitidos"), QString::fromUtf8("Relação de cheques emitidos"), std::move(solicitante))
{
    edtCoddoc = new QLineEdit(painel_);
    edtCoddoc->setObjectName(QStringLiteral("edtCoddoc"));
    edtCoddoc->setMaxLength(3);
    auto *rotulo = new QLabel(QString::fromUtf8("Código do cheque"), painel_);
    rotulo->setBuddy(edtCoddoc);
    grade_->addWidget(rotulo, 0, 0);
    grade_->addWidget(edtCoddoc, 0, 1);
    connect(edtCoddoc, &QLineEdit::textEdited, this, [this](const QString &t) { edtCoddoc->setText(t.toUpper()); });
    cbxLctos = new QCheckBox(QString::fromUtf8("Mostrar lançamentos"), painel_);
    cbxLctos->setObjectName(QStringLiteral("cbxLctos"));
    cbxChequesEmitidos = new QCheckBox(QString::fromUtf8("Mostrar cheques que não foram emitidos pelo sistema"), painel_);
    cbxChequesEmitidos->setObjectName(QStringLiteral("cbxChequesEmitidos"));
    grade_->addWidget(cbxLctos, 1, 0, 1, 3);
    grade_->addWidget(cbxChequesEmitidos, 2, 0, 1, 3);
    Memoria.addText(QStringLiteral("edtCoddoc.Text"), [this] { return edtCoddoc->text(); }, [this](const QString &v) { edtCoddoc->setText(v); });
    Memoria.addBoolean(QStringLiteral("cbxLctos.Checked"), [this] { return cbxLctos->isChecked(); }, [this](bool v) { cbxLctos->setChecked(v); });
    Inicializar();
    RestaurarMemorias();
}

QString TRelatorioDeChequesEmitidos::DescricaoDasOpcoes()
{
    return QString::fromUtf8("Código de cheque: ") + edtCoddoc->text().trimmed() + QStringLiteral(" - ") + DescricaoDoDocumento(edtCoddoc->text().trimmed());
}

TVisualizacaoDeRelatorio *TRelatorioDeChequesEmitidos::CriarTelaDeVisualizacao()
{
    auto *v = new TVisualizacaoBancaria(ui::mainWindow(), QStringLiteral("RelatorioDeChequesEmitidosVisualizacao"));
    v->setWindowTitle(QString::fromUtf8("Relação de cheques emitidos - Visualização"));
    ModeloDeLista(*v, v->Linhas,
                  {{"Data", "Data", 0, 60, false},
                   {"Conta", "Conta", 62, 40, false},
                   {"Cheque", "Cheque", 104, 70, false},
                   {"Agrupamento", "Agrupamento", 176, 70, true},
                   {"Valor", "Valor", 248, 90, true},
                   {"Favorecido", "Favorecido", 345, 355, false}});
    return v;
}

void TRelatorioDeChequesEmitidos::AbrirDataSets()
{
    auto *tela = qobject_cast<TVisualizacaoBancaria *>(ObterTelaDeVisualizacao());
    if (!tela)
        return;
    // Passed as 1 or 0 for use in report expressions; the rows themselves depend on the checkbox
    // read in the loop below.
    tela->Relatorio.variables().setValue(QStringLiteral("Mostrar"), cbxLctos->isChecked() ? 1 : 0);
    const auto cheques = CalcularChequesEmitidos(edtCoddoc->text().trimmed(), cbxChequesEmitidos->isChecked());
    ConfirmarSemRegistros(cheques.empty());
    db::Dataset &d = tela->Linhas;
    d.close();
    d.open();
    db::Dataset docs;
    // Finds what an entry paid, instalments in the first half and whole documents in the second.
    // The entry number is bound under two names, one for each half.
    Consultar(docs, QStringLiteral("select d.NUMINT, v.DATAVENC, v.VALOR, d.HISTORICO, c.NOMECAD from DOCPAGVC v join DOCPAG d on d.NUMINT = v.NUMINT "
                                   "left join CADASTRO c on c.NUMCAD = d.FORNECEDOR where v.NUMLANBCO = :N1 union all "
                                   "select d.NUMINT, d.DATAVENC, d.VALOR, d.HISTORICO, c.NOMECAD from DOCPAG d "
                                   "left join CADASTRO c on c.NUMCAD = d.FORNECEDOR where d.NUMLANBCO = :N2"));
    double total = 0;
    for (size_t i = 0; i < cheques.size(); ++i) {
        const TChequeDoRelatorio &c = cheques[i];
        Linha(d, {c.Dataemi.toString(QStringLiteral("dd/MM/yyyy")), QString::number(c.Codconta), c.Numdoc, c.Numchq ? QString::number(c.Numchq) : QString(),
                  Moeda(c.Valor), c.Favorecido});
        // Only the cheque entries are summed. The document rows below explain an entry already
        // counted, so showing them doesn't change the total.
        total += c.Valor;
        if (cbxLctos->isChecked()) {
            docs.close();
            docs.paramByName(QStringLiteral("N1")).setValue(c.Numlan);
            docs.paramByName(QStringLiteral("N2")).setValue(c.Numlan);
            docs.open();
            // Document rows share the cheque's columns: the number goes under Data, the due date
            // under Conta, and history with name under Favorecido. The two empty values keep the
            // amount in the Valor column.
            for (; !docs.eof(); docs.next())
                Linha(d, {QString::fromUtf8("Lançamento Nº ") + docs.field(0).asString(),
                          QStringLiteral("de ") + docs.field(1).asDateTime().date().toString(QStringLiteral("dd/MM/yyyy")), {}, {},
                          Moeda(docs.field(2).asFloat()), docs.field(3).asString().trimmed() + u' ' + docs.field(4).asString().trimmed()});
        }
        // the group footer: the cheque's number changes next
        if (i + 1 == cheques.size() || cheques[i + 1].Numdoc != c.Numdoc || cheques[i + 1].Codconta != c.Codconta) {
            Linha(d, {{}, {}, {}, {}, Moeda(total), QStringLiteral("Valor total do cheque %1 : %2").arg(c.Numdoc, Moeda(total))});
            total = 0;
        }
    }
    d.first();
}

// Cheques cancelled.

TRelatorioDeChequesCancelados::TRelatorioDeChequesCancelados(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TRelatorioBancario(dono, QStringLiteral("RelatorioDeChequesCancelados"), QString::fromUtf8("Relação de cheques cancelados"),
                         std::move(solicitante))
{
    edtCoddoc = new QLineEdit(painel_);
    edtCoddoc->setObjectName(QStringLiteral("edtCoddoc"));
    edtCoddoc->setMaxLength(3);
    auto *rotulo = new QLabel(QString::fromUtf8("Código do cheque"), painel_);
    rotulo->setBuddy(edtCoddoc);
    grade_->addWidget(rotulo, 0, 0);
    grade_->addWidget(edtCoddoc, 0, 1);
    connect(edtCoddoc, &QLineEdit::textEdited, this, [this](const QString &t) { edtCoddoc->setText(t.toUpper()); });
    Memoria.addText(QStringLiteral("edtCoddoc.Text"), [this] { return edtCoddoc->text(); }, [this](const QString &v) { edtCoddoc->setText(v); });
    Inicializar();
    RestaurarMemorias();
}

// Looks the description up on each call, so the text follows the code typed at that moment.
QString TRelatorioDeChequesCancelados::DescricaoDasOpcoes()
{
    return QString::fromUtf8("Código de cheque: ") + edtCoddoc->text().trimmed() + QStringLiteral(" - ") + DescricaoDoDocumento(edtCoddoc->text().trimmed());
}

// Eight columns, which AbrirDataSets fills in this same order; a column inserted here needs its
// value at the same position there.
TVisualizacaoDeRelatorio *TRelatorioDeChequesCancelados::CriarTelaDeVisualizacao()
{
    auto *v = new TVisualizacaoBancaria(ui::mainWindow(), QStringLiteral("RelatorioDeChequesCanceladosVisualizacao"));
    v->setWindowTitle(QString::fromUtf8("Relação de cheques cancelados - Visualização"));
    ModeloDeLista(*v, v->Linhas,
                  {{"Data", "Data", 0, 55, false},
                   {"Operador", "Operador", 57, 45, true},
                   {"Conta", "Conta", 104, 35, true},
                   {"Cheque", "Cheque", 141, 80, false},
                   {"Emitido", "Emitido", 223, 35, false},
                   {"Emissao", "Emissão", 260, 55, false},
                   {"Historico", "Histórico", 317, 300, false},
                   {"Valor", "Valor", 619, 81, true}});
    return v;
}

void TRelatorioDeChequesCancelados::AbrirDataSets()
{
    auto *tela = qobject_cast<TVisualizacaoBancaria *>(ObterTelaDeVisualizacao());
    if (!tela)
        return;
    db::Dataset q;
    // One row per cancellation of the chosen document code, by account and number, with no limit
    // on dates.
    Consultar(q, QStringLiteral("select DATACAN, OPERADOR, CODCONTA, CODDOC, NUMDOC, EMITIDO, DATAEMI, HISTORICO, VALOR from DIACAN "
                                "where CODDOC = :CODDOC order by CODCONTA, NUMDOC"));
    q.paramByName(QStringLiteral("CODDOC")).setValue(edtCoddoc->text().trimmed());
    q.open();
    ConfirmarSemRegistros(q.isEmpty());
    db::Dataset &d = tela->Linhas;
    d.close();
    d.open();
    double total = 0;
    const QString f = QStringLiteral("dd/MM/yyyy");
    for (; !q.eof(); q.next()) {
        // Code and number are joined without a space, "CHQ" and "000123" giving "CHQ000123". An
        // invalid date turns into empty text, leaving its cell blank.
        Linha(d, {q.field(0).asDateTime().date().toString(f), q.field(1).asString(), q.field(2).asString(),
                  q.field(3).asString().trimmed() + q.field(4).asString().trimmed(), q.field(5).asString(), q.field(6).asDateTime().date().toString(f),
                  q.field(7).asString().trimmed(), Moeda(q.field(8).asFloat())});
        total += q.field(8).asFloat();
    }
    // Written after the loop and whatever the number of rows, so a report that goes on with no
    // records shows a total of 0,00. The six empty values bring the label under Historico.
    Linha(d, {{}, {}, {}, {}, {}, {}, QStringLiteral("Total"), Moeda(total)});
    d.first();
}

// This and the next function open the same form; false chooses one column and true two. The flag
// also selects the name given to the base class, so each sheet has its own.
void AbrirChequeCopia(std::unique_ptr<TSolicitante> solicitante) { MostrarForm(new TCopiaDeCheques(ui::mainWindow(), false, std::move(solicitante))); }
void AbrirCopiaDeCheques(std::unique_ptr<TSolicitante> solicitante) { MostrarForm(new TCopiaDeCheques(ui::mainWindow(), true, std::move(solicitante))); }
void AbrirRelatorioDeChequesEmitidos(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TRelatorioDeChequesEmitidos(ui::mainWindow(), std::move(solicitante)));
}
void AbrirRelatorioDeChequesCancelados(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TRelatorioDeChequesCancelados(ui::mainWindow(), std::move(solicitante)));
}
