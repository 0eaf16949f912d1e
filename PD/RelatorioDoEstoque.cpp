/*
 * Gives the stock reports a common data form and a common options window. The window turns the
 * operator's filter into a condition with parameters, puts it with the statement into the main
 * query and copies the values to the form. The form asks its subclass for finished text lines,
 * wraps them in a dataset and prints one per band. A report's constructor first builds its option
 * blocks, which enrol themselves in MemoriaLocal, and then calls Concluir, which restores the
 * stored values into them.
 */
#include "PD/RelatorioDoEstoque.h"
#include "PD/LinhasDoRelatorio.h"

#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/reports/OrdemEFiltro.h"
#include "mainwindow/servicos/ModelosDosRelatorios_p.h"
#include "platform/db/Error.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/db/Session.h"
#include "platform/report/Band.h"
#include "platform/report/Objects.h"
#include "platform/report/Report.h"
#include "platform/settings/Storage.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

namespace pd {

// The max() folds several company rows into one value and still returns a row, holding null, when
// the table is empty; that null becomes an empty string. A database error also gives an empty
// mask, so callers need to handle only that one case.
QString MascaraDoGrupo()
{
    if (!ModuloDados)
        return {};
    try {
        const db::Result r = ModuloDados->Empresa.session().execute(ModuloDados->Empresa, QStringLiteral("select max(MascGrupo) from PEMPRESA"), {}, 0);
        return r.rows.empty() ? QString() : r.rows.front().value(0).toString().trimmed();
    } catch (const db::Error &) {
        return {};
    }
}

// An active dataset is read with the rows it already holds, not run again. The cursor is moved to
// the end and the dataset stays open. Map keys are case-sensitive field names, and if two columns
// share a name the later one replaces the earlier.
std::vector<QVariantMap> LinhasLidas(db::Dataset &consulta)
{
    if (!consulta.isActive())
        consulta.open();
    std::vector<QVariantMap> linhas;
    for (consulta.first(); !consulta.eof(); consulta.next()) {
        QVariantMap m;
        for (int i = 0; i < consulta.fieldCount(); ++i)
            m.insert(consulta.field(i).fieldName(), consulta.field(i).value());
        linhas.push_back(std::move(m));
    }
    return linhas;
}

// Only the window caption gets the suffix; titulo_ keeps the plain title that MontarPagina prints
// in the page header.
TVisualizacaoDoEstoque::TVisualizacaoDoEstoque(QWidget *dono, const QString &nome, const QString &titulo)
    : TVisualizacaoDeRelatorio(dono), titulo_(titulo)
{
    setObjectName(nome);
    setWindowTitle(titulo + QString::fromUtf8(" - Visualização"));
}

void TVisualizacaoDoEstoque::Ligar(db::Dataset &principal, const QString &sql, const QString &linhas, report::Orientation orientacao,
                                   const QString &fonteDoTitulo, double altura, double largura)
{
    if (ModuloDados)
        principal.setConnection(&ModuloDados->Empresa);
    principal.setLockType(db::LockType::ReadOnly);
    principal.setSql(sql);
    // Consultas keeps a pointer, so the dataset has to live as long as the form uses it.
    Consultas << &principal;
    // The name is released first so that "frpCampos" refers to this statement and not to a dataset
    // registered earlier.
    Relatorio.removeDataset(QStringLiteral("frpCampos"));
    Relatorio.addDataset(QStringLiteral("frpCampos"), principal);
    MontarPagina(linhas, orientacao, fonteDoTitulo, altura, largura);
}

void TVisualizacaoDoEstoque::MontarPagina(const QString &linhas, report::Orientation orientacao, const QString &fonteDoTitulo, double altura,
                                          double largura)
{
    // PrepararPaginas registers the dataset under this same name, which is how the band and the
    // memo below find their lines.
    linhas_ = linhas;
    Relatorio.clearPages();
    report::Page &p = Relatorio.addPage();
    p.setPaper(9, 0, 0, orientacao);
    // A width of zero or less means none was given: 990 for landscape, 720 for portrait.
    if (largura <= 0)
        largura = orientacao == report::Orientation::Landscape ? 990 : 720;
    report::Band &cab = p.addBand(report::BandType::PageHeader, QStringLiteral("bndCabecalho"), QRectF(0, 0, largura, 30));
    report::Memo &t = cab.addMemo(QStringLiteral("memTitulo"), QRectF(0, 0, largura, 16), titulo_);
    QFont negrito(fonteDoTitulo);
    negrito.setPointSizeF(11);
    negrito.setBold(true);
    t.setFont(negrito);
    // a line no lower than a text row, so the text export keeps one line a row
    report::Band &dados = p.addBand(report::BandType::MasterData, QStringLiteral("bndDados"), QRectF(0, 40, largura, altura));
    dados.setDataset(linhas);
    // The memo's text is an expression on the lines' single field: with `linhas` "Saldo" it
    // becomes [Saldo."Linha"].
    report::Memo &linha = dados.addMemo(QStringLiteral("detLinha"), QRectF(0, 0, largura, altura), QStringLiteral("[%1.\"Linha\"]").arg(linhas));
    // A fixed-pitch font keeps columns aligned when a report pads its text with spaces.
    QFont f(QStringLiteral("Courier New"));
    f.setPointSizeF(7);
    linha.setFont(f);
}

// The lines must be registered before the base class prepares the pages, because the band names
// their dataset. A second call finds it already there and prints the same lines without calling
// TextoDasLinhas again. MontarPagina must have run before, since it sets linhas_.
bool TVisualizacaoDoEstoque::PrepararPaginas(report::PageSink &destino)
{
    if (!Relatorio.findDataset(linhas_))
        Relatorio.addDataset(std::make_unique<TLinhasDoRelatorio>(linhas_, TextoDasLinhas()));
    return TVisualizacaoDeRelatorio::PrepararPaginas(destino);
}

TRelatorioDoEstoque::TRelatorioDoEstoque(QWidget *dono, const QString &nome, const QString &titulo, const char *campos,
                                         std::unique_ptr<TSolicitante> solicitante)
    : TRelatorioFrp(dono, false, std::move(solicitante))
{
    setObjectName(nome);
    setWindowTitle(titulo);
    MemoriaLocal.setStorage(std::make_shared<settings::RegistryStorage>(QStringLiteral("Software\\QVR\\Geral")));
    if (!campos)
        return;
    if (ModuloDados)
        Campos.setConnection(&ModuloDados->Empresa);
    Campos.setSql(QString::fromUtf8(campos));
    Campos.open();
}

// Call this last in a report's constructor: an option enrolled in MemoriaLocal afterwards would
// miss the restore and keep its default.
void TRelatorioDoEstoque::Concluir(const QStringList &nomesDoFiltro, bool esconderOrdem)
{
    if (esconderOrdem) {
        lblOrdem->hide();
        clbCampos->hide();
    }
    Inicializar();
    // Names are matched by position, so they must follow the order of the filter fields. With
    // three fields and two names the third field keeps its own name; surplus names are ignored.
    for (size_t k = 0; k < CamposDoFiltro.size() && k < size_t(nomesDoFiltro.size()); ++k)
        CamposDoFiltro[k].NomeCompleto = nomesDoFiltro[qsizetype(k)];
    RestaurarMemorias();
}

void TRelatorioDoEstoque::RestaurarMemorias()
{
    TRelatorioFrp::RestaurarMemorias();
    // The window's object name selects the stored set, and GravarMemorias uses the same one;
    // renaming the window makes it start without its saved options.
    MemoriaLocal.setFormName(objectName());
    MemoriaLocal.restore();
}

void TRelatorioDoEstoque::GravarMemorias()
{
    TRelatorioFrp::GravarMemorias();
    MemoriaLocal.setFormName(objectName());
    MemoriaLocal.save();
}

TCondicaoParametrizada TRelatorioDoEstoque::CondicaoDoFiltro()
{
    const QString texto = TextoDoFiltro(memFiltro->toPlainText(), cbxIgnorarFiltro->isChecked());
    if (texto.isEmpty())
        return {};
    return ParametrizarCondicao(MontarFiltroSQL(texto, CamposDoFiltroComExtras()));
}

// The query is left closed with its new statement, for the caller to open. The form receives a
// copy of the parameters as they stand now, so values bound to the query after this call do not
// reach it.
void TRelatorioDoEstoque::TrocarConsultaPrincipal(const QString &sql, const TCondicaoParametrizada &condicao, TVisualizacaoDoEstoque *tela)
{
    db::Dataset &q = ObterQueryPrincipal();
    q.close();
    q.setSql(sql);
    if (!condicao.texto.isEmpty())
        PassarValoresDoFiltro(q, condicao);
    if (!tela)
        return;
    tela->Filtro = condicao.texto;
    tela->ValoresDoFiltro.clear();
    for (const db::Param &p : q.params())
        tela->ValoresDoFiltro.insert(p.name(), p.value());
}

// Rows are handed out from linha_, which starts at 4: the first widget goes to row 4, the next to
// row 5. The order of calls is therefore the order on the page.
void TRelatorioDoEstoque::NaPagina(QWidget *w, Qt::Alignment alinhamento)
{
    if (auto *grade = qobject_cast<QGridLayout *>(pgnOpcoes->layout()))
        grade->addWidget(w, linha_, 0, alinhamento);
    ++linha_;
}

QDate TRelatorioDoEstoque::Hoje() { return ModuloDados ? ModuloDados->ObterDataServidor() : QDate::currentDate(); }

TRelatorioDoEstoque::TPeriodo TRelatorioDoEstoque::Periodo(QWidget *dono, const QString &titulo, const QString &nomeDoGrupo, const QString &inicio,
                                                           const QString &fim, const QString &rotuloDe, const QString &rotuloAte,
                                                           TInicioDoPeriodo inicioDoPeriodo)
{
    auto *grupo = new QGroupBox(titulo, dono);
    grupo->setObjectName(nomeDoGrupo);
    auto *l = new QGridLayout(grupo);
    QDateEdit *de = modelos::CampoDeData(grupo, inicio, 1950);
    QDateEdit *ate = modelos::CampoDeData(grupo, fim, 1950);
    // On the 15th of a 30-day month, MesInteiro gives the 1st to the 30th and MesAteHoje the 1st
    // to the 15th. Nenhum leaves the dates as CampoDeData made them.
    if (inicioDoPeriodo != TInicioDoPeriodo::Nenhum) {
        const QDate hoje = Hoje();
        de->setDate(QDate(hoje.year(), hoje.month(), 1));
        ate->setDate(inicioDoPeriodo == TInicioDoPeriodo::MesAteHoje ? hoje : QDate(hoje.year(), hoje.month(), hoje.daysInMonth()));
    }
    auto *rDe = new QLabel(rotuloDe, grupo);
    rDe->setBuddy(de);
    auto *rAte = new QLabel(rotuloAte, grupo);
    rAte->setBuddy(ate);
    l->addWidget(rDe, 0, 0);
    l->addWidget(de, 0, 1);
    l->addWidget(rAte, 0, 2);
    l->addWidget(ate, 0, 3);
    modelos::GuardarDatas(MemoriaLocal, {ate, de});
    // The box is not placed on the page here; the caller does that, unlike with GrupoDeOrdem.
    return {grupo, de, ate};
}

QButtonGroup *TRelatorioDoEstoque::GrupoDeOrdem(const QStringList &itens, int colunas)
{
    auto *ordem = new QGroupBox(QStringLiteral("Ordem"), pgnOpcoes);
    ordem->setObjectName(QStringLiteral("rgpOrdem"));
    auto *lo = new QGridLayout(ordem);
    auto *grupo = new QButtonGroup(this);
    for (int i = 0; i < itens.size(); ++i) {
        auto *b = new QRadioButton(itens[i], ordem);
        b->setObjectName(QStringLiteral("rgpOrdem%1").arg(i));
        // The button's id is its position in `itens`, which is also the value stored. With two
        // columns, item 3 lands in row 1, column 1; `colunas` must not be zero.
        grupo->addButton(b, i);
        lo->addWidget(b, i / colunas, i % colunas);
    }
    if (QAbstractButton *b = grupo->button(0))
        b->setChecked(true);
    // Text that is no number, or a number without a button, leaves the current choice alone. Since
    // positions are stored, reordering `itens` changes what a saved value selects.
    MemoriaLocal.addText(QStringLiteral("rgpOrdem.ItemIndex"), [grupo] { return QString::number(grupo->checkedId()); }, [grupo](const QString &t) {
        bool ok = false;
        const int v = t.toInt(&ok);
        if (QAbstractButton *b = ok ? grupo->button(v) : nullptr)
            b->setChecked(true);
    });
    NaPagina(ordem);
    return grupo;
}

TRelatorioDoEstoque::TCodigoDaLista TRelatorioDoEstoque::CodigoDaLista(QWidget *dono, const QString &nomeDoCodigo, const QString &nomeDaLista,
                                                                       int tamanho, const QString &sql)
{
    auto *codigo = new QLineEdit(dono);
    codigo->setObjectName(nomeDoCodigo);
    codigo->setMaxLength(tamanho);
    auto *lista = new QComboBox(dono);
    lista->setObjectName(nomeDaLista);
    lista->addItem(QString());
    if (ModuloDados) {
        // If the query fails, the list keeps just its empty row and the code can still be typed.
        try {
            const db::Result r = ModuloDados->Empresa.session().execute(ModuloDados->Empresa, sql, {}, 0);
            for (const QVariantList &m : r.rows)
                lista->addItem(m.value(0).toString().trimmed(), m.value(1).toString().trimmed());
        } catch (const db::Error &) {
        }
    }
    // The activated signal comes from the operator's choice, not from setCurrentIndex, so
    // restoring the list's index does not overwrite the code. Picking the empty row, which carries
    // no data, clears the code.
    connect(lista, &QComboBox::activated, this, [codigo, lista](int k) { codigo->setText(lista->itemData(k).toString()); });
    return {codigo, lista};
}

// The object name forms the storage key, so it must be set before this call and be unique in the
// window.
void TRelatorioDoEstoque::LembrarMarcas(std::initializer_list<QCheckBox *> marcas)
{
    for (QCheckBox *c : marcas)
        MemoriaLocal.addBoolean(c->objectName() + QStringLiteral(".Checked"), [c] { return c->isChecked(); }, [c](bool v) { c->setChecked(v); });
}

void TRelatorioDoEstoque::LembrarIndice(QComboBox *lista)
{
    MemoriaLocal.addText(lista->objectName() + QStringLiteral(".ItemIndex"), [lista] { return QString::number(lista->currentIndex()); },
                         [lista](const QString &t) {
                             bool ok = false;
                             const int v = t.toInt(&ok);
                             // The list may hold fewer rows than when the index was saved, so an
                             // index beyond its end is ignored. Fill the list before the options
                             // are restored.
                             if (ok && v >= 0 && v < lista->count())
                                 lista->setCurrentIndex(v);
                         });
}

void TRelatorioDoEstoque::LembrarTexto(QLineEdit *campo)
{
    MemoriaLocal.addText(campo->objectName() + QStringLiteral(".Text"), [campo] { return campo->text(); }, [campo](const QString &t) { campo->setText(t); });
}

}
