/*
 * Prints bank entries from one select whose text carries two marks: one inside, for the accounts
 * the operator may use, and one outside, for the filter he typed. The options window opens the
 * same select without rows to have its columns, and creates the preview window, whose main dataset
 * holds the full statement. When the filter is applied the base class works first, then the
 * restriction is put into the text of the main query. The preview also builds the default page.
 */
#include "banking/movimento/RelatorioMovimentoBancario.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "mainwindow/servicos/MDConsultas.h"
#include "platform/db/Field.h"
#include "platform/report/Band.h"
#include "platform/report/Objects.h"
#include "platform/report/Page.h"
#include "platform/report/Report.h"
#include "platform/ui/MdiHost.h"

#include <QMainWindow>

namespace movimento_bancario_listagem {

// The entry's columns, the account's bank name and the document type's description; the outer
// select lets the filter name every column as the list shows it.
const char *const kColunasDoMovimento =
    "select * from (select d.NUMLAN, d.DATALAN, d.CODCONTA, c.NOMEBANCO, d.CODDOC, t.DESCDOC, d.NUMDOC, d.D_C, d.VALOR, d.FAVORECIDO, "
    "d.HISTORICO, d.DATAEMI, d.NUMCHQ, d.CHCOMP, d.CHBANCO, d.CHAGENCIA, d.TRANSF, d.NUMLANORI, d.TICADO, d.DATACONC, d.Datapgto "
    "from DIARIO d left join CONTA c on c.CODCONTA = d.CODCONTA left join TabelasQVR..DOCUMENT t on t.CODDOC = d.CODDOC";

// Places a memo 12 high inside a band and returns it, so that the caller can go on setting it.
report::Memo &Coluna(report::Band &banda, const QString &nome, double x, double y, double largura, const QString &texto, bool direita = false)
{
    report::Memo &m = banda.addMemo(nome, QRectF(x, y, largura, 12), texto);
    if (direita)
        m.setAlignment(Qt::AlignRight | Qt::AlignTop);
    return m;
}

} // namespace movimento_bancario_listagem

using namespace movimento_bancario_listagem;

// The restriction stands before ") t", where the alias d of DIARIO is still visible; the filter
// stands after it and sees the column names of the result. Both marks are SQL comments, so a
// statement with an unreplaced mark is still valid.
QStringList SqlDoMovimentoBancario()
{
    return {QString::fromLatin1(kColunasDoMovimento), QStringLiteral("/*RESTRICAO*/"), QStringLiteral(") t"), QStringLiteral("/*WHERE*/")};
}

TRelatorioMovimentoBancarioVisualizacao::TRelatorioMovimentoBancarioVisualizacao(QWidget *dono) : TVisualizacaoDeRelatorio(dono)
{
    setObjectName(QStringLiteral("RelatorioMovimentoBancarioVisualizacao"));
    setWindowTitle(QString::fromUtf8("Relatório do Movimento Bancário"));
    // Without the data module the window is still built, but its datasets get no connection.
    for (db::Dataset *d : {&Lancamentos, &Categorias}) {
        if (ModuloDados) {
            ModuloDados->LigarDataSet(*d);
            d->setConnection(&ModuloDados->Empresa);
        }
        d->setLockType(db::LockType::ReadOnly);
    }
    Lancamentos.setSql(SqlDoMovimentoBancario());
    Categorias.setSql(QStringLiteral("select e.numlan, e.contaev, e.valeve, v.descevento from DIAEVENT e left join EVENTO v on v.contaev = e.contaev "
                                     "where e.numlan = :NUMLAN"));
    // The master source ties :NUMLAN to the current entry, so the categories are those of that
    // entry.
    Categorias.setMasterSource(&dtsLancamentos);
    // The name is released first and then given to this window's own entries.
    Relatorio.removeDataset(QStringLiteral("frpCampos"));
    Relatorio.addDataset(QStringLiteral("frpCampos"), Lancamentos);
    Relatorio.addDataset(QStringLiteral("frpCategorias"), Categorias);
    Consultas << &Lancamentos << &Categorias;

    Relatorio.clearPages();
    report::Page &p = Relatorio.addPage();
    report::Band &grupo = p.addBand(report::BandType::GroupHeader, QStringLiteral("bndConta"), QRectF(0, 40, 700, 40));
    // The head is tied to the account code, so an account's entries stay under one head only while
    // the order keeps them together.
    grupo.setCondition(QStringLiteral("[frpCampos.\"CODCONTA\"]"));
    Coluna(grupo, QStringLiteral("memConta"), 0, 0, 700, QStringLiteral("Conta: [frpCampos.\"CODCONTA\"] [frpCampos.\"NOMEBANCO\"]"));
    report::Band &det = p.addBand(report::BandType::MasterData, QStringLiteral("bndLancamento"), QRectF(0, 90, 700, 26));
    det.setDataset(QStringLiteral("frpCampos"));
    const struct {
        const char *nome, *titulo, *texto;
        double x, largura;
        bool direita;
    } colunas[] = {
        {"NUMLAN", "Lançamento", "[frpCampos.\"NUMLAN\"]", 0, 55, true},
        {"DATALAN", "Data", "[FORMATDATETIME('dd/mm/yyyy', [frpCampos.\"DATALAN\"])]", 60, 55, false},
        {"FAVORECIDO", "Favorecido", "[frpCampos.\"FAVORECIDO\"]", 120, 170, false},
        {"DOCUMENTO", "Documento", "[frpCampos.\"CODDOC\"][frpCampos.\"NUMDOC\"]", 295, 90, false},
        {"CHBANCO", "Banco", "[frpCampos.\"CHBANCO\"]", 390, 40, false},
        {"CHCOMP", "Comp.", "[frpCampos.\"CHCOMP\"]", 435, 35, false},
        {"CHAGENCIA", "Agência", "[frpCampos.\"CHAGENCIA\"]", 475, 50, false},
        {"D_C", "", "[frpCampos.\"D_C\"]", 530, 15, false},
        {"TICADO", "", "[frpCampos.\"TICADO\"]", 550, 15, false},
        {"VALOR", "Valor", "[FORMATFLOAT('#,##0.00', [frpCampos.\"VALOR\"])]", 570, 130, true},
    };
    // One row of the table makes both the heading in the group band and the value in the detail
    // band, at the same position and width, which keeps them aligned.
    for (const auto &c : colunas) {
        Coluna(grupo, QStringLiteral("cab") + QLatin1String(c.nome), c.x, 14, c.largura, QString::fromUtf8(c.titulo), c.direita);
        Coluna(det, QStringLiteral("det") + QLatin1String(c.nome), c.x, 0, c.largura, QString::fromUtf8(c.texto), c.direita);
    }
    // The history takes a second line of its own under the other columns, in both bands, and
    // stretches when the text is long.
    Coluna(grupo, QStringLiteral("cabHISTORICO"), 60, 27, 640, QString::fromUtf8("Histórico"));
    Coluna(det, QStringLiteral("detHISTORICO"), 60, 13, 640, QStringLiteral("[frpCampos.\"HISTORICO\"]")).setStretch(true);
}

TRelatorioMovimentoBancario::TRelatorioMovimentoBancario(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TRelatorioFrp(dono, false, std::move(solicitante))
{
    setObjectName(QStringLiteral("RelatorioMovimentoBancario"));
    setWindowTitle(QString::fromUtf8("Relatório do Movimento Bancário"));
    if (ModuloDados) {
        ModuloDados->LigarDataSet(Campos);
        Campos.setConnection(&ModuloDados->Empresa);
        Campos.setLockType(db::LockType::ReadOnly);
        // The false condition brings the columns and no rows; ") t" closes the inner select that
        // the constant leaves open.
        Campos.setSql(QStringList{QString::fromLatin1(kColunasDoMovimento), QStringLiteral("where 1 = 0) t")});
        Campos.open();
    }
    Inicializar();
    RestaurarMemorias();
}

TVisualizacaoDeRelatorio *TRelatorioMovimentoBancario::CriarTelaDeVisualizacao()
{
    return new TRelatorioMovimentoBancarioVisualizacao(ui::mainWindow());
}

void TRelatorioMovimentoBancario::AplicarFiltroNaQueryPrincipal()
{
    // The base class goes first because the replacement below works on the statement it leaves in
    // the query.
    TRelatorioFrp::AplicarFiltroNaQueryPrincipal();
    // the operator sees only the accounts he may use
    TListaRestricao restricao;
    ObterRestricoesDoOperador(restricao, troConta);
    if (!restricao.Restrita)
        return;
    // The codes are going to be part of the SQL text, so each one is read as an integer and
    // written again: " 7 " becomes "7", and a code that is not a number is dropped.
    QStringList codigos;
    for (const QString &c : restricao.Codigos) {
        bool ok = false;
        const int n = c.trimmed().toInt(&ok);
        if (ok)
            codigos << QString::number(n);
    }
    // Codes 3 and 12 give "where d.CODCONTA in (3,12)". A restricted operator with no usable code
    // gets a false condition, so he sees no entry instead of all of them.
    db::Dataset &q = ObterQueryPrincipal();
    q.close();
    q.setSql(q.sqlText().replace(QStringLiteral("/*RESTRICAO*/"), codigos.isEmpty() ? QStringLiteral("where 1 = 0")
                                                                               : QStringLiteral("where d.CODCONTA in (%1)").arg(codigos.join(u','))));
}

void AbrirRelatorioMovimentoBancario(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TRelatorioMovimentoBancario(ui::mainWindow(), std::move(solicitante)));
}
