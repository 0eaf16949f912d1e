/*
 * Builds report option windows over a SQL statement, a tree widget or a dataset, and shows them. A
 * statement goes straight into the window's Campos; a list or dataset is first copied into #Lista,
 * and the window then selects from that table on the same connection. The Criar functions return a
 * window that is opened and initialised, with its options restored under a key made from its
 * title, and the caller owns it. The Mostrar and Imprimir functions add error display and, for the
 * FastReport windows, the hand-over to the FreeReport 2 listing.
 */
#include "Repositorio/reports/ListagemGenerica.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Dicionario.h"
#include "Repositorio/core/Log.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarExcecao.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/core/RotinasSQL.h"
#include "Repositorio/core/Texto.h"
#include "Repositorio/reports/RelatorioFrp.h"
#include "Repositorio/reports/RelatorioFrp3.h"
#include "platform/db/Connection.h"
#include "platform/db/Field.h"
#include "platform/ui/Modal.h"

#include <QGridLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QTabWidget>
#include <QTreeWidget>
#include <memory>

namespace {

// Turns a zero-based index into the column name, so 0 gives Coluna1 and 4 gives Coluna5. The table
// definition, the insert parameters and the label map of the window all use it and must agree.
// Captions can't serve as names here: they may repeat or hold blanks.
QString nomeDaColuna(int i)
{
    return QStringLiteral("Coluna") + QString::number(i + 1);
}

// The window lists the statement's fields; its rows are read when the listing is made. The
// first rows give a computed column the type its values show.
constexpr int kLinhasDosCampos = 1000;

void abrirCampos(TRelatorioBase &janela)
{
    // Logged before the opening, so a statement that fails is still in the log; the line after it
    // is written only when the opening succeeded.
    RegistrarLog(janela.Campos.sqlText());
    janela.Campos.openFirstRows(kLinhasDosCampos);
    RegistrarLog(QString::fromLatin1(janela.Geracao.Nome) + QStringLiteral(" aberto"));
}

// The key has to be set before RestaurarMemorias, which restores the options kept under it. Both
// callers open Campos first, so Inicializar finds the fields there.
void iniciarComOpcoes(TRelatorioBase &janela, const QString &titulo)
{
    janela.Inicializar();
    janela.CaminhoDasOpcoes = ChaveDoTitulo(titulo);
    janela.RestaurarMemorias();
}

// The temporary table of the listing, made again on the connection.
void criarLista(db::Connection *conexao, const QStringList &colunas)
{
    db::Dataset comando(QStringLiteral("qryLista"));
    comando.setConnection(conexao);
    try {
        // The table outlives the listing that made it, as the connection stays open. A second
        // listing with other columns would fail on the create without this drop; on the first one
        // the drop itself fails, and that error is swallowed.
        comando.setSql(QStringLiteral("drop table #Lista"));
        comando.execSQL();
    } catch (const std::exception &) {
        // None yet.
    }
    comando.setSql(QStringLiteral("Create table #Lista (") + colunas.join(u',') + u')');
    comando.execSQL();
}

// Runs one INSERT for each row the callback delivers. The callback fills the values in column
// order and returns true, or returns false when there are no more rows, so it is called once more
// than there are rows. With two columns the statement reads INSERT INTO #Lista (Coluna1,Coluna2)
// VALUES (:Coluna1,:Coluna2).
void inserirLinhas(db::Connection *conexao, int colunas, const std::function<bool(int linha, QVariantList &)> &linha)
{
    QStringList nomes, parametros;
    for (int c = 0; c < colunas; ++c) {
        nomes << nomeDaColuna(c);
        parametros << u':' + nomeDaColuna(c);
    }
    db::Dataset insercao(QStringLiteral("qryListaInsercao"));
    insercao.setConnection(conexao);
    insercao.setSql(QStringLiteral("INSERT INTO #Lista (") + nomes.join(u',') + QStringLiteral(") VALUES (")
                    + parametros.join(u',') + u')');
    // One list serves every row, which is why the callbacks clear it before they append.
    QVariantList valores;
    for (int i = 0; linha(i, valores); ++i) {
        for (int c = 0; c < colunas; ++c)
            insercao.paramByName(nomeDaColuna(c)).setValue(valores.value(c));
        insercao.execSQL();
    }
}

// What a listing copies into #Lista: the connection and the labels of its columns.
struct TCopiaDaLista {
    // Not owned. A # table belongs to the database session that created it, so the window must
    // read through this same connection.
    db::Connection *conexao;
    QStringList rotulos;
};

// Copies the top-level items only, every column as text. It passes over the items twice: first for
// the widths, since the table must exist before any insert, then for the rows.
TCopiaDaLista copiarLista(const QTreeWidget &lista)
{
    const int colunas = lista.columnCount();
    QStringList definicoes, rotulos;
    for (int c = 0; c < colunas; ++c) {
        int largura = 0;
        // the text is copied as it stands, blanks included: a narrower column refuses it on
        // an engine that keeps to the size
        for (int i = 0; i < lista.topLevelItemCount(); ++i)
            largura = std::max<int>(largura, lista.topLevelItem(i)->text(c).size());
        // The longest text sets the size: lengths 3, 12 and 7 give varchar(12). A column with
        // nothing but empty texts, or a list without items, gets 10, because varchar(0) is not
        // valid; 8000 is the largest size the server accepts in a varchar(n).
        definicoes << nomeDaColuna(c) + QStringLiteral(" varchar(%1)").arg(largura > 0 ? std::min(largura, 8000) : 10);
        rotulos << lista.headerItem()->text(c);
    }
    db::Connection *conexao = &ModuloDados->Empresa;
    criarLista(conexao, definicoes);
    inserirLinhas(conexao, colunas, [&](int i, QVariantList &valores) {
        if (i >= lista.topLevelItemCount())
            return false;
        valores.clear();
        for (int c = 0; c < colunas; ++c)
            valores << lista.topLevelItem(i)->text(c);
        return true;
    });
    return {conexao, rotulos};
}

// Chooses the server type that receives the field's values in #Lista. Numbers and dates keep a
// type of their own instead of becoming text, so the window over the copy still sees them as such.
// A text field of size 40 gives VARCHAR(40), and one of size 20000 is held to 8000.
QString tipoDaColuna(const db::Field &f)
{
    switch (f.dataType()) {
    case db::FieldType::SmallInt:
    case db::FieldType::Integer:
    case db::FieldType::Word:
    case db::FieldType::AutoInc:
    case db::FieldType::LargeInt: return QStringLiteral("INT");
    case db::FieldType::Float:
    case db::FieldType::BCD: return QStringLiteral("DEC(18,4)");
    case db::FieldType::Currency: return QStringLiteral("MONEY");
    case db::FieldType::Date:
    case db::FieldType::Time:
    case db::FieldType::DateTime:
    case db::FieldType::TimeStamp: return QStringLiteral("DATETIME");
    case db::FieldType::Memo:
    case db::FieldType::WideMemo: return QStringLiteral("TEXT");
    case db::FieldType::Boolean: return QStringLiteral("BIT");
    case db::FieldType::Blob:
    case db::FieldType::Bytes: return QStringLiteral("IMAGE");
    case db::FieldType::String:
    case db::FieldType::WideString:
        // A computed text has no declared size: the widest the server keeps, not one character.
        return QStringLiteral("VARCHAR(%1)").arg(f.size() > 0 ? std::min(f.size(), 8000) : 8000);
    default: return QStringLiteral("VARCHAR(8000)");
    }
}

// The dataset's controls come back and it returns to its record, whichever way the copy ends.
class TDatasetPreso {
public:
    explicit TDatasetPreso(db::Dataset &d) : d_(d)
    {
        d_.disableControls();
        // A closed dataset has no record to mark; copiarLista opens it and then calls marcar, so
        // that the first record becomes the one to return to.
        if (d_.isActive())
            marca_ = d_.bookmark();
    }
    ~TDatasetPreso()
    {
        // Nothing may leave the destructor: it also runs while an exception from the copy is
        // unwinding, and a second one would end the program. The controls are enabled after the
        // try, so a failed return to the record doesn't leave them disabled.
        try {
            if (d_.isActive() && d_.bookmarkValid(marca_))
                d_.gotoBookmark(marca_);
        } catch (...) {
        }
        d_.enableControls();
    }
    void marcar() { marca_ = d_.bookmark(); }
    TDatasetPreso(const TDatasetPreso &) = delete;
    TDatasetPreso &operator=(const TDatasetPreso &) = delete;

private:
    db::Dataset &d_;
    db::Bookmark marca_{};
};

// Copies every row of the dataset, from the first, whatever record it stands on. A dataset that
// was closed is opened for this and stays open afterwards.
TCopiaDaLista copiarLista(db::Dataset &dataset)
{
    // Declared before the opening and the loop, so the controls are already disabled when the
    // records start to move, and the record is restored on return or on an exception.
    TDatasetPreso preso(dataset);
    if (!dataset.isActive()) {
        dataset.open();
        preso.marcar();
    }
    QStringList definicoes, rotulos;
    for (int c = 0; c < dataset.fieldCount(); ++c) {
        const db::Field &f = dataset.field(c);
        // The explicit NULL lets empty field values in, whatever the connection's default for new
        // columns is.
        definicoes << nomeDaColuna(c) + u' ' + tipoDaColuna(f) + QStringLiteral(" NULL");
        rotulos << f.displayLabel();
    }
    // The dataset's own connection is preferred; the company's serves a dataset that has none.
    db::Connection *conexao = dataset.connection() ? dataset.connection() : &ModuloDados->Empresa;
    criarLista(conexao, definicoes);
    dataset.first();
    inserirLinhas(conexao, dataset.fieldCount(), [&](int, QVariantList &valores) {
        if (dataset.eof())
            return false;
        valores.clear();
        for (int c = 0; c < dataset.fieldCount(); ++c)
            valores << dataset.field(c).value();
        // The values are taken before the move, so each call delivers the current record and
        // leaves the next one ready.
        dataset.next();
        return true;
    });
    return {conexao, rotulos};
}

// The unique_ptr frees the window when the opening or the initialisation throws; release hands it
// to the caller only once everything has succeeded. The labels are registered under the Coluna
// names before the table is opened, because the table itself knows nothing of the captions.
template <class J> J *janelaSobreLista(const QString &titulo, const TCopiaDaLista &copia)
{
    auto janela = std::make_unique<J>(nullptr, false);
    janela->setWindowTitle(titulo);
    for (int i = 0; i < copia.rotulos.size(); ++i)
        janela->RotulosDosCampos[nomeDaColuna(i)] = copia.rotulos[i];
    janela->Campos.setConnection(copia.conexao);
    janela->Campos.setLockType(db::LockType::Optimistic);
    janela->Campos.setSql(QStringLiteral("select * from #Lista"));
    abrirCampos(*janela);
    iniciarComOpcoes(*janela, titulo);
    return janela.release();
}

// A statement with its own order keeps it: the order list goes and the filter takes its place.
void semOrdemPropria(TRelatorioBase &janela, const QString &sql)
{
    // The text is raised to capitals for the test only, so "order by" is found as well; the
    // statement itself is not changed.
    if (!sql.toUpper().contains(QLatin1String("ORDER BY")))
        return;
    janela.clbCampos->hide();
    janela.lblOrdem->hide();
    // The hidden list's column takes no room, so the filter's label and memo stand at its left
    // edge; the memo keeps its 353 pixels there instead of the list's and its own width.
    janela.memFiltro->setFixedWidth(353);
    if (auto *grade = qobject_cast<QGridLayout *>(janela.pgnOpcoes->layout()))
        grade->setAlignment(janela.memFiltro, Qt::AlignLeft);
}

// The caption of a listing over a statement: its title, else the table's from the dictionary.
QString legendaDoComando(const QString &titulo, const QString &sql)
{
    if (!titulo.isEmpty())
        return titulo;
    // A description of Clientes gives "Clientes: Listagem". When the dictionary has no entry for
    // the table, the pointer is null and the general caption is used.
    const TInfoTabelaDicionario *tabela = ObterInfoTabela(ExtrairTabelaDoSQL(sql));
    return tabela ? tabela->Descricao + QStringLiteral(": Listagem") : QStringLiteral("Listagem de tabela");
}

// Options and models go under the caption, never under the window's class: each table's
// listing keeps its own, and every generation of window finds the same ones.
template <class J> J *janelaSobreComando(const QString &titulo, const QString &sql, const QVariantMap &parametros)
{
    auto janela = std::make_unique<J>(nullptr, false);
    const QString caption = legendaDoComando(titulo, sql);
    janela->setWindowTitle(caption);
    janela->Campos.setSql(sql);
    // The values are given before abrirCampos runs the statement, which may name them as
    // parameters.
    janela->FixarParametrosDoComando(parametros);
    semOrdemPropria(*janela, sql);
    abrirCampos(*janela);
    iniciarComOpcoes(*janela, caption);
    return janela.release();
}

void mostrarModal(TRelatorioBase *janela)
{
    // The window is deleted here after the modal loop, so it must not also free itself when it
    // closes.
    janela->LiberarAoFechar = false;
    ui::runModal(janela);
    delete janela;
}

// Shows the window a listing made, or, given where to pass, hands over to the FreeReport 2
// listing when the operator chose such a model for the title; errors are shown and the
// window freed.
void mostrarOuPassar(const std::function<TRelatorioBase *()> &criar, const std::function<void(TRelatorioBase *)> &mostrar,
                     const std::function<void()> &passar = {})
{
    TAmpulheta ampulheta;
    TRelatorioBase *janela = nullptr;
    try {
        janela = criar();
        // An empty passar means there is nowhere to hand over to, and the window is shown as it
        // is. The FreeReport 2 functions leave it out, which is what ends the chain. The first
        // window is deleted before passar builds the second, so the two never exist together.
        if (passar && EscolheuModeloFreeReport(*janela)) {
            delete std::exchange(janela, nullptr);
            passar();
            return;
        }
        // The exchange empties janela before the call, as mostrar takes the window over. A later
        // exception then finds null in the handler, where delete does nothing, instead of a window
        // that may already be gone.
        mostrar(std::exchange(janela, nullptr));
    } catch (const std::exception &e) {
        MostrarExcecaoPadrao(e);
        delete janela;
    }
}

void mostrarNaArea(TRelatorioBase *janela)
{
    MostrarForm(janela);
}

}

// False when the model tab is hidden or the box is not ticked. Localizar is asked first because
// Tipo throws for a name that is not found, and the name comes from an editable text.
bool EscolheuModeloFreeReport(TRelatorioBase &janela)
{
    if (!janela.pgcInfo->isTabVisible(janela.pgcInfo->indexOf(janela.pgnModelo)) || !janela.cbxUsarModelo->isChecked())
        return false;
    const QString nome = janela.edtModelo->currentText();
    // Text layouts print only on the FreeReport 2 window, where the listing allows them.
    return janela.Modelos.Localizar(nome)
           && (janela.Modelos.Tipo(nome) == TipoModeloRelatorio
               || (janela.PermiteFTO && janela.Modelos.Tipo(nome) == TipoModeloFTO));
}

TRelatorioFrp *CriarListaBaseFr2(const QString &titulo, const QString &sql, const QVariantMap &parametros)
{
    return janelaSobreComando<TRelatorioFrp>(titulo, sql, parametros);
}

TRelatorioFrp3 *CriarListaBase(const QString &titulo, const QString &sql, bool permiteFTO, const QVariantMap &parametros)
{
    TRelatorioFrp3 *janela = janelaSobreComando<TRelatorioFrp3>(titulo, sql, parametros);
    janela->PermiteFTO = permiteFTO;
    return janela;
}

namespace {

// The window over a statement with its parameter rows and the caller's model.
std::unique_ptr<TRelatorioFrp4> janelaFrp4(QWidget *dono, const QString &titulo, const QString &sql,
                                           const QString &dica, db::Dataset *definicoes, const db::Field *campoModelo,
                                           int numero, bool comandoDoRelatorio, QString &caption)
{
    auto janela = std::make_unique<TRelatorioFrp4>(dono, false);
    QString comando = sql;
    QString tituloDoRelatorio = titulo;
    // A report number replaces the caller's parameter rows and model field by those of the report.
    // Both pointers then lead into datasets the window owns, so they are good only while it lives.
    // The statement and title are replaced only with comandoDoRelatorio; otherwise the caller's
    // stay.
    if (numero > 0) {
        janela->CarregarRelatorioDoUsuario(numero);
        definicoes = janela->qryRelgerParams.get();
        campoModelo = &janela->qryRelger->fieldByName(QStringLiteral("MODELO"));
        if (comandoDoRelatorio) {
            comando = janela->qryRelger->fieldByName(QStringLiteral("COMANDOSQL")).asString().trimmed();
            tituloDoRelatorio = janela->qryRelger->fieldByName(QStringLiteral("TITULO")).asString().trimmed();
        }
    }
    caption = legendaDoComando(tituloDoRelatorio, comando);
    janela->setWindowTitle(caption);
    janela->setToolTip(dica);
    janela->Campos.setSql(comando);
    semOrdemPropria(*janela, comando);
    if (campoModelo && !campoModelo->isNull()) {
        // The report's own model decides the columns and the title.
        janela->pnlCampos->hide();
        janela->pgcInfo->setTabVisible(janela->pgcInfo->indexOf(janela->pgnElementos), false);
    }
    RegistrarLog(janela->Campos.sqlText());
    // This path doesn't go through abrirCampos: the statement is set first, and the parameter rows
    // and the model are then given to the initialisation.
    janela->InicializarComParametros(definicoes, campoModelo);
    RegistrarLog(QStringLiteral("RelatorioFrp4 aberto"));
    return janela;
}

}

TRelatorioFrp4 *CriarListaBaseSqlFrp4(const QString &titulo, const QString &sql, const QString &dica,
                                      db::Dataset *definicoes, const db::Field *campoModelo, int numero)
{
    QString caption;
    auto janela = janelaFrp4(nullptr, titulo, sql, dica, definicoes, campoModelo, numero, false, caption);
    janela->CaminhoDasOpcoes = ChaveDoTitulo(titulo.isEmpty() ? caption : titulo);
    janela->RestaurarMemorias();
    return janela.release();
}

TRelatorioFrp4 *CriarListaBaseFrp4(QWidget *dono, const QStringList &parametros)
{
    bool ok = false;
    // The list becomes one comma text in which the value of "id" is looked up. "id=12" gives 12;
    // "id=abc" leaves ok false, and "id=0" fails the range test, so both raise before a window is
    // made.
    const int numero = ObterValorDeParametro(QStringLiteral("id"), MontarCommaText(parametros)).trimmed().toInt(&ok);
    if (parametros.isEmpty() || !ok || numero <= 0)
        LevantarErro();
    QString caption;
    auto janela = janelaFrp4(dono, {}, {}, {}, nullptr, nullptr, numero, true, caption);
    janela->CaminhoDasOpcoes = ChaveDoTitulo(caption);
    janela->RestaurarMemorias();
    return janela.release();
}

void MostrarListaBaseFr2(const QString &titulo, const QString &sql, bool permiteFTO, const QVariantMap &parametros)
{
    TAmpulheta ampulheta;
    TRelatorioFrp *janela = nullptr;
    try {
        janela = CriarListaBaseFr2(titulo, sql, parametros);
        janela->PermiteFTO = permiteFTO;
        MostrarForm(janela);
    } catch (const std::exception &e) {
        MostrarExcecaoPadrao(e);
        delete janela;
    }
}

void MostrarListaBase(const QString &titulo, const QString &sql, bool permiteFTO, const QVariantMap &parametros)
{
    // The hand-over passes the same statement and parameters on, so the second window is built
    // anew and not converted from the first.
    mostrarOuPassar([&] { return CriarListaBase(titulo, sql, permiteFTO, parametros); }, mostrarNaArea,
                    [&] { MostrarListaBaseFr2(titulo, sql, permiteFTO, parametros); });
}

void MostrarListaBaseFrp4(const QString &titulo, const QString &sql, const QString &dica, db::Dataset *definicoes,
                          const db::Field *campoModelo, bool permiteFTO, int numero)
{
    mostrarOuPassar([&] { return CriarListaBaseSqlFrp4(titulo, sql, dica, definicoes, campoModelo, numero); },
                    mostrarNaArea,
                    [&] { MostrarListaBaseFr2(titulo, sql, permiteFTO); });
}

TRelatorioFrp *CriarListaFr2(const QString &titulo, const QTreeWidget &lista)
{
    return janelaSobreLista<TRelatorioFrp>(titulo, copiarLista(lista));
}

TRelatorioFrp *CriarListaFr2(const QString &titulo, db::Dataset &dataset)
{
    return janelaSobreLista<TRelatorioFrp>(titulo, copiarLista(dataset));
}

TRelatorioFrp3 *CriarLista(const QString &titulo, const QTreeWidget &lista)
{
    return janelaSobreLista<TRelatorioFrp3>(titulo, copiarLista(lista));
}

TRelatorioFrp3 *CriarLista(const QString &titulo, db::Dataset &dataset)
{
    return janelaSobreLista<TRelatorioFrp3>(titulo, copiarLista(dataset));
}

TRelatorioFrp4 *CriarListaFrp4(const QString &titulo, const QTreeWidget &lista)
{
    return janelaSobreLista<TRelatorioFrp4>(titulo, copiarLista(lista));
}

void ImprimirListaFr2(const QString &titulo, const QTreeWidget &lista)
{
    mostrarOuPassar([&]() -> TRelatorioBase * { return CriarListaFr2(titulo, lista); }, mostrarModal);
}

void ImprimirListaFr2(const QString &titulo, db::Dataset &dataset)
{
    mostrarOuPassar([&]() -> TRelatorioBase * { return CriarListaFr2(titulo, dataset); }, mostrarModal);
}

void ImprimirLista(const QString &titulo, const QTreeWidget &lista)
{
    // When the listing is handed over, the list is copied again: ImprimirListaFr2 makes #Lista
    // anew for its own window.
    mostrarOuPassar([&]() -> TRelatorioBase * { return CriarLista(titulo, lista); }, mostrarModal,
                    [&] { ImprimirListaFr2(titulo, lista); });
}

void ImprimirLista(const QString &titulo, db::Dataset &dataset)
{
    mostrarOuPassar([&]() -> TRelatorioBase * { return CriarLista(titulo, dataset); }, mostrarModal,
                    [&] { ImprimirListaFr2(titulo, dataset); });
}

void ImprimirListaFrp4(const QString &titulo, const QTreeWidget &lista)
{
    mostrarOuPassar([&]() -> TRelatorioBase * { return CriarListaFrp4(titulo, lista); }, mostrarModal,
                    [&] { ImprimirListaFr2(titulo, lista); });
}
