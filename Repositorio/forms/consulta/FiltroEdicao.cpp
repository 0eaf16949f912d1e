/*
 * Edits a filter as a grid of labels and values and turns it back into text, one "label: value -
 * description" line per filled row. The constructor makes a row for each visible dataset field,
 * then for each extra "table.column" field, and finds the starting values by label. F2 in the grid
 * leads to PesquisarCampo and Enter to Confirmar, which alone writes the caller's string, so
 * cancelling leaves it as it was. Value searches and description lookups share the dataset
 * PesquisaConsulta, and each closes it before setting its statement.
 */
#include "Repositorio/forms/consulta/FiltroEdicao.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Dicionario.h"
#include "Repositorio/core/Mascaras.h"
#include "Repositorio/core/Mensagens.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/RotinasSQL.h"
#include "Repositorio/core/TextoSQL.h"
#include "Repositorio/core/Customizacao.h"
#include "Repositorio/core/ParametrosDaRotina.h"
#include "Repositorio/forms/consulta/ConsultaTabela.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/ui/MdiHost.h"
#include "platform/ui/Modal.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QFontMetrics>
#include <QHeaderView>
#include <QScrollBar>
#include <QKeyEvent>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Enter, Esc and F2 typed in a cell's editor belong to the dialog, not to the editor.
class EditorDoFiltro : public QStyledItemDelegate {
public:
    // The dialog is also the Qt parent: setItemDelegate takes no ownership, so it is the parent
    // that deletes the delegate.
    EditorDoFiltro(TFiltroEdicao *dialogo) : QStyledItemDelegate(dialogo), dialogo_(dialogo) {}

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        if (evento->type() == QEvent::KeyPress) {
            auto *editor = qobject_cast<QWidget *>(objeto);
            const int tecla = static_cast<QKeyEvent *>(evento)->key();
            if (editor && (tecla == Qt::Key_Return || tecla == Qt::Key_Enter || tecla == Qt::Key_F2)) {
                // The typed text is still only in the editor. It must reach the cell first,
                // because both PesquisarCampo and Confirmar read the cells.
                emit commitData(editor);
                if (tecla == Qt::Key_F2)
                    dialogo_->PesquisarCampo();
                else
                    dialogo_->Confirmar();
                return true;
            }
            // Esc closes the whole dialog without touching the filter, where the standard delegate
            // would only undo the edit of this cell.
            if (tecla == Qt::Key_Escape) {
                dialogo_->reject();
                return true;
            }
        }
        return QStyledItemDelegate::eventFilter(objeto, evento);
    }

private:
    TFiltroEdicao *dialogo_;
};

// Names from the dictionary or the customisation are pasted into the lookup statements:
// each dotted part must be a plain name.
QString NomeSQLSeguro(const QString &nome)
{
    // The parts are quoted one by one: quoting "dbo.Tabela" whole would make a single name with a
    // dot in it instead of a schema and a table.
    QStringList partes;
    for (const QString &parte : nome.split(u'.'))
        partes << QuotarIdentificador(parte.trimmed());
    return partes.join(u'.');
}

// Sizes and decimals come as text from the customisation: " 12 " gives 12, while an empty or
// unreadable text gives 0 instead of an error.
int ComoInteiro(const QString &texto)
{
    bool ok = false;
    const int n = texto.trimmed().toInt(&ok);
    return ok ? n : 0;
}

bool EhPlanoDeContas(const QString &tabela)
{
    return tabela.compare(QLatin1String("LCBA1"), Qt::CaseInsensitive) == 0;
}

// The list of assumed values, chosen from a small list.
bool EscolherDaLista(QWidget *dono, const QStringList &itens, QString &escolhido)
{
    // `escolhido` is written only when OK is pressed with a row selected. An empty list has no
    // current item, so it answers false even on OK.
    QDialog dlg(dono);
    dlg.setObjectName(QStringLiteral("SelecaoListaDialog"));
    dlg.setWindowTitle(QStringLiteral("Selecione"));
    auto *layout = new QVBoxLayout(&dlg);
    auto *lista = new QListWidget(&dlg);
    lista->setObjectName(QStringLiteral("lstItens"));
    lista->addItems(itens);
    if (!itens.isEmpty())
        lista->setCurrentRow(0);
    layout->addWidget(lista);
    auto *botoes = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dlg);
    QObject::connect(botoes, &QDialogButtonBox::accepted, &dlg, &QDialog::accept);
    QObject::connect(botoes, &QDialogButtonBox::rejected, &dlg, &QDialog::reject);
    QObject::connect(lista, &QListWidget::itemDoubleClicked, &dlg, &QDialog::accept);
    layout->addWidget(botoes);
    if (ui::runModal(&dlg) != QDialog::Accepted || !lista->currentItem())
        return false;
    escolhido = lista->currentItem()->text();
    return true;
}

}

// Keeps pointers to the caller's filter, dataset and list of extra fields, so all three must
// outlive the dialog.
TFiltroEdicao::TFiltroEdicao(QWidget *dono, const QStringList *camposExtras, QString &filtro, db::Dataset &dataset)
    : QDialog(dono), FiltroEditado(&filtro), DataSetFiltrado(&dataset), CamposExtras(camposExtras)
{
    setObjectName(QStringLiteral("FiltroEdicao"));
    setWindowTitle(QStringLiteral("Filtros"));
    setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    resize(511, 274);

    // May be null; the methods that use it test it first and then rely on the dictionary alone.
    Agregados = CriarCustomizacao(this);

    auto *principal = new QVBoxLayout(this);
    mtzFiltro = new QTableWidget(this);
    mtzFiltro->setObjectName(QStringLiteral("mtzFiltro"));
    mtzFiltro->setColumnCount(2);
    mtzFiltro->horizontalHeader()->hide();
    mtzFiltro->verticalHeader()->hide();
    mtzFiltro->setColumnWidth(0, 128);
    // The values take what the labels leave: a value column wider than the dialog scrolled the
    // labels out of view as soon as a value was edited.
    mtzFiltro->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    mtzFiltro->horizontalHeader()->setStretchLastSection(true);
    mtzFiltro->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    mtzFiltro->verticalHeader()->setDefaultSectionSize(21);
    mtzFiltro->setSelectionMode(QAbstractItemView::SingleSelection);
    mtzFiltro->setEditTriggers(QAbstractItemView::AllEditTriggers);
    mtzFiltro->setTabKeyNavigation(true);
    // Two places catch the keys: the delegate while a cell is being edited, and this dialog's
    // event filter while the grid itself has the focus.
    mtzFiltro->setItemDelegate(new EditorDoFiltro(this));
    mtzFiltro->installEventFilter(this);
    principal->addWidget(mtzFiltro, 1);

    OpcoesEdicao = new QMenu(this);
    OpcoesEdicao->setObjectName(QStringLiteral("OpcoesEdicao"));
    PesquisarCampoAcao = OpcoesEdicao->addAction(QStringLiteral("Pesquisar"));
    PesquisarCampoAcao->setObjectName(QStringLiteral("PesquisarCampo"));
    // F2 is handled by the grid and its editors; the item only shows it.
    PesquisarCampoAcao->setShortcut(QKeySequence(Qt::Key_F2));
    // Limits the shortcut to the menu's own focus, so F2 in the grid does not also trigger the
    // action and search twice.
    PesquisarCampoAcao->setShortcutContext(Qt::WidgetShortcut);
    connect(PesquisarCampoAcao, &QAction::triggered, this, [this] { PesquisarCampo(); });
    mtzFiltro->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(mtzFiltro, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { OpcoesEdicao->popup(mtzFiltro->viewport()->mapToGlobal(p)); });

    auto *inferior = new QHBoxLayout;
    btnLimpar = new QPushButton(QStringLiteral("Limpar todos os filtros"), this);
    btnLimpar->setObjectName(QStringLiteral("btnLimpar"));
    btnLimpar->setAutoDefault(false);
    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    btnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    btnCancelar->setAutoDefault(false);
    inferior->addWidget(btnLimpar);
    inferior->addStretch(1);
    inferior->addWidget(btnOK);
    inferior->addWidget(btnCancelar);
    principal->addLayout(inferior);
    connect(btnOK, &QPushButton::clicked, this, [this] { Confirmar(); });
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnLimpar, &QPushButton::clicked, this, [this] { LimparFiltros(); });

    // "\r\n" comes first in the pattern; otherwise a Windows line break would be cut twice and
    // leave an empty line between two conditions.
    static const QRegularExpression quebra(QStringLiteral("\r\n|\r|\n"));
    // Splitting an empty string would give one empty line, not none, hence the separate case.
    LinhasDoFiltro = filtro.isEmpty() ? QStringList() : filtro.split(quebra);

    const int visiveis = CamposVisiveis();
    const int extras = CamposExtras ? int(CamposExtras->size()) : 0;
    // The rows must exist before `rotulo` fills them, because QTableWidget ignores an item set
    // outside its range.
    mtzFiltro->setRowCount(visiveis + extras);
    // The label cell is enabled but not editable: its text is the key by which Confirmar writes
    // the row and ObterValorDoFiltro finds it again.
    auto rotulo = [this](int linha, const QString &texto) {
        auto *item = new QTableWidgetItem(texto);
        item->setFlags(Qt::ItemIsEnabled);
        mtzFiltro->setItem(linha, 0, item);
        mtzFiltro->setItem(linha, 1, new QTableWidgetItem(ObterValorDoFiltro(texto)));
    };
    for (int i = 0; i < visiveis; ++i)
        rotulo(i, CampoVisivel(i)->displayLabel());
    for (int i = 0; i < extras; ++i) {
        // An extra field is written "table.column". Its label is the title found for it, or the
        // column name when there is none.
        ListaAuxiliar = CamposExtras->at(i).split(u'.');
        const QString tabela = ListaAuxiliar.value(0);
        const QString coluna = ListaAuxiliar.value(1);
        QString titulo, relacionada, chave, descricao;
        db::FieldType tipo = db::FieldType::Unknown;
        int tamanho = 0;
        ObterPropriedadesCampo(coluna, tabela, titulo, tipo, tamanho, relacionada, chave, descricao);
        rotulo(visiveis + i, titulo.isEmpty() ? coluna : titulo);
    }
    // The label column is as wide as its longest label, but leaves the values half the grid.
    int largura = 128;
    const QFontMetrics medida(mtzFiltro->font());
    for (int i = 0; i < mtzFiltro->rowCount(); ++i)
        if (const QTableWidgetItem *item = mtzFiltro->item(i, 0))
            largura = std::max(largura, medida.horizontalAdvance(item->text()) + 16);
    mtzFiltro->setColumnWidth(0, std::min(largura, width() / 2));
    if (mtzFiltro->rowCount() > 0)
        mtzFiltro->setCurrentCell(0, 1);
}

void TFiltroEdicao::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // Making a value cell current can scroll the grid sideways; the labels are brought back into
    // view each time the dialog appears.
    mtzFiltro->horizontalScrollBar()->setValue(0);
}

TFiltroEdicao::~TFiltroEdicao() = default;

int TFiltroEdicao::CamposVisiveis() const
{
    if (!DataSetFiltrado)
        return 0;
    int n = 0;
    for (int i = 0; i < DataSetFiltrado->fieldCount(); ++i)
        if (DataSetFiltrado->field(i).visible())
            ++n;
    return n;
}

db::Field *TFiltroEdicao::CampoVisivel(int indice) const
{
    // The index counts visible fields only, since it is decremented just when visible() is true.
    // With A visible, B hidden and C visible, index 1 drops to 0 at A, skips B and returns C. Past
    // the last visible field the result is null.
    for (int i = 0; DataSetFiltrado && i < DataSetFiltrado->fieldCount(); ++i)
        if (DataSetFiltrado->field(i).visible() && indice-- == 0)
            return &DataSetFiltrado->field(i);
    return nullptr;
}

QString TFiltroEdicao::SqlDoDataSet() const
{
    return DataSetFiltrado ? DataSetFiltrado->sqlText() : QString();
}

int TFiltroEdicao::NumeroDeLinhas() const { return mtzFiltro->rowCount(); }

QString TFiltroEdicao::Rotulo(int linha) const
{
    const QTableWidgetItem *item = mtzFiltro->item(linha, 0);
    return item ? item->text() : QString();
}

QString TFiltroEdicao::Valor(int linha) const
{
    const QTableWidgetItem *item = mtzFiltro->item(linha, 1);
    return item ? item->text() : QString();
}

void TFiltroEdicao::DefinirValor(int linha, const QString &valor)
{
    if (QTableWidgetItem *item = mtzFiltro->item(linha, 1))
        item->setText(valor);
}

QString TFiltroEdicao::ObterValorDoFiltro(const QString &rotulo) const
{
    // Undoes the format of Confirmar: for the label "Cidade", the line "Cidade: 15 - Recife" gives
    // "15". The +2 skips the colon and its space, and the text from " - " on is the description,
    // which is looked up afresh on confirming. A label without a line gives an empty value.
    for (const QString &linha : LinhasDoFiltro) {
        const qsizetype dois = linha.indexOf(u':');
        if (dois < 0 || linha.left(dois) != rotulo)
            continue;
        QString valor = linha.mid(dois + 2);
        const qsizetype descricao = valor.indexOf(QLatin1String(" - "));
        if (descricao >= 0)
            valor.truncate(descricao);
        return valor;
    }
    return {};
}

// Finds the type and the related table of a row, first from the dictionary and then, for a dataset
// field with no related table, from the customisation. The grid order is relied on: with 5 visible
// fields in an open dataset, row 6 is the extra field at index 1. A row beyond both groups gives
// empty properties.
TFiltroEdicao::TPropriedadesDaLinha TFiltroEdicao::ObterPropriedadesDaLinha(int linha)
{
    TPropriedadesDaLinha p;
    int tamanho = 0;
    const int visiveis = CamposVisiveis();
    const bool aberto = DataSetFiltrado && DataSetFiltrado->isActive();
    if (aberto && linha < visiveis) {
        const db::Field *campo = CampoVisivel(linha);
        const QString sql = SqlDoDataSet();
        ObterPropriedadesCampo(campo->fieldName(), sql, p.Titulo, p.TipoDado, tamanho, p.TabelaRelacionada,
                               p.ChaveEstrangeira, p.DescEstrangeira);
        if (p.TabelaRelacionada.trimmed().isEmpty()) {
            // An origin without a table, such as "NOME", leaves the table empty and uses the whole
            // text as the column.
            const QStringList origem = ObterCampoOrigemSQL(sql, campo->fieldName()).split(u'.');
            const QString tabela = origem.size() > 1 ? origem.value(0) : QString();
            const QString coluna = origem.size() > 1 ? origem.value(1) : origem.value(0);
            // The definition is a list this method owns and deletes after copying the values out.
            // When there is one, its values replace those of the dictionary, including the title
            // and the type.
            if (QStringList *definicao = Agregados ? Agregados->MontarDefinicaoDoCampo(tabela, coluna) : nullptr) {
                p.Titulo = ValorDaDefinicao(*definicao, QStringLiteral("Titulo"));
                tamanho = ComoInteiro(ValorDaDefinicao(*definicao, QStringLiteral("Tamanho")));
                const int decimais = ComoInteiro(ValorDaDefinicao(*definicao, QStringLiteral("Decimais")));
                // The type depends on the letter together with size and decimals, so both are read
                // before it.
                p.TipoDado = ObterTipoDeCampoPorLetra(ValorDaDefinicao(*definicao, QStringLiteral("Tipo")), tamanho, decimais);
                p.TabelaRelacionada = ValorDaDefinicao(*definicao, QStringLiteral("TabelaRelacionada"));
                p.ChaveEstrangeira = ValorDaDefinicao(*definicao, QStringLiteral("ChaveEstrangeira"));
                p.DescEstrangeira = ValorDaDefinicao(*definicao, QStringLiteral("DescEstrangeira"));
                delete definicao;
            }
        }
        return p;
    }
    const int extra = aberto ? linha - visiveis : linha;
    if (!CamposExtras || extra < 0 || extra >= CamposExtras->size())
        return p;
    const QStringList partes = CamposExtras->at(extra).split(u'.');
    ObterPropriedadesCampo(partes.value(1), partes.value(0), p.Titulo, p.TipoDado, tamanho, p.TabelaRelacionada,
                           p.ChaveEstrangeira, p.DescEstrangeira);
    return p;
}

QString TFiltroEdicao::CondicaoDoPlano(const QString &tabela) const
{
    // Only table LCBA1, in any letter case, gets a condition, for example "NUMPLC=3"; with no plan
    // in force the number is 0. The number is an int, so it can be joined to the statement as
    // text. For other tables the empty result tells the callers to add nothing.
    if (!EhPlanoDeContas(tabela))
        return {};
    TPlanoDeContasEmVigor *emVigor = PlanoDeContas();
    const int plano = emVigor ? emVigor->NumeroDoPlanoDeTrabalho() : 0;
    return QStringLiteral("NUMPLC=") + QString::number(plano);
}

QString TFiltroEdicao::ObterDescricaoDoValor(int linha, const QString &valor)
{
    // A description is a courtesy: whatever goes wrong, there is none.
    try {
        const TPropriedadesDaLinha p = ObterPropriedadesDaLinha(linha);
        // All three names go into the statement, so with one of them blank there is nothing to
        // query.
        if (p.TabelaRelacionada.trimmed().isEmpty() || p.ChaveEstrangeira.trimmed().isEmpty()
            || p.DescEstrangeira.trimmed().isEmpty())
            return {};
        PesquisaConsulta.close();
        if (ModuloDados)
            ModuloDados->LigarDataSet(PesquisaConsulta);
        PesquisaConsulta.setLockType(db::LockType::ReadOnly);
        // NOLOCK is the SQL Server hint to read without shared locks: the lookup does not wait for
        // writers but may see rows not yet committed.
        QString sql = QStringLiteral("SELECT ") + NomeSQLSeguro(p.DescEstrangeira) + QStringLiteral(" FROM ")
                      + NomeSQLSeguro(p.TabelaRelacionada) + QStringLiteral("(NOLOCK) WHERE ");
        if (const QString plano = CondicaoDoPlano(p.TabelaRelacionada); !plano.isEmpty())
            sql += plano + QStringLiteral(" AND ");
        sql += NomeSQLSeguro(p.ChaveEstrangeira) + QStringLiteral("=:VALOR");
        PesquisaConsulta.setSql(sql);
        db::Param &parametro = PesquisaConsulta.paramByName(QStringLiteral("VALOR"));
        parametro.setDirection(db::ParamDirection::Input);
        // The value travels as a parameter of the field's own type, or as text when the type is
        // unknown. It is bound whole, so a list such as "10;12" is not split here.
        parametro.setType(p.TipoDado == db::FieldType::Unknown ? db::FieldType::String : p.TipoDado);
        parametro.setValue(valor);
        PesquisaConsulta.open();
        const QString descricao = PesquisaConsulta.isEmpty() ? QString() : PesquisaConsulta.field(0).asString();
        PesquisaConsulta.close();
        return descricao;
    } catch (...) {
        // Closing may fail as well, for instance after a lost connection, and that must not stop
        // the filter from being confirmed.
        try {
            PesquisaConsulta.close();
        } catch (...) {
        }
        return {};
    }
}

// Gives the raw list of values accepted by the field, from the customisation if it defines the
// field and otherwise from the dictionary. An empty result means there is no list to offer.
QString TFiltroEdicao::ObterValoresAssumidos(int linha)
{
    if (!DataSetFiltrado || !DataSetFiltrado->isActive())
        return {};
    const QString sql = SqlDoDataSet();
    const int visiveis = CamposVisiveis();
    QStringList origem;
    if (linha < visiveis) {
        origem = ObterCampoOrigemSQL(sql, CampoVisivel(linha)->fieldName()).split(u'.');
        // Keeps the column at index 1 when the origin has no table; the empty table name is then
        // replaced by the one taken from the dataset's statement.
        if (origem.size() < 2)
            origem.prepend(QString());
    } else if (CamposExtras && linha - visiveis < CamposExtras->size()) {
        origem = CamposExtras->at(linha - visiveis).split(u'.');
    }
    if (origem.size() < 2)
        return {};
    QString tabela = origem.value(0);
    if (tabela.isEmpty())
        tabela = ExtrairTabelaDoSQL(sql);
    const QString coluna = origem.value(1);
    // As in ObterPropriedadesDaLinha, the returned list belongs to the caller and is deleted once
    // read. A definition found here decides, even when its list of values is empty.
    if (QStringList *definicao = Agregados ? Agregados->MontarDefinicaoDoCampo(tabela, coluna) : nullptr) {
        const QString valores = ValorDaDefinicao(*definicao, QStringLiteral("ValoresAssumidos"));
        delete definicao;
        return valores;
    }
    // Without a definition of the customisation the dictionary's own list is offered.
    const TInfoCampoDicionario *info = ObterInfoCampo(coluna, tabela);
    return info ? info->ValoresAssumidos : QString();
}

void TFiltroEdicao::Confirmar()
{
    // Blank values are skipped, so a grid with nothing filled in gives an empty filter. The value
    // 15 in row "Cidade" becomes "Cidade: 15", followed by " - Recife" if a description is found.
    // The lines are gathered in a local string and handed over only when complete.
    QString texto;
    for (int i = 0; i < NumeroDeLinhas(); ++i) {
        const QString valor = Valor(i);
        if (valor.trimmed().isEmpty())
            continue;
        if (!texto.isEmpty())
            texto += u'\n';
        texto += Rotulo(i) + QStringLiteral(": ") + valor;
        const QString descricao = ObterDescricaoDoValor(i, valor);
        if (!descricao.isEmpty())
            texto += QStringLiteral(" - ") + descricao.trimmed();
    }
    *FiltroEditado = texto;
    accept();
}

void TFiltroEdicao::LimparFiltros()
{
    TAmpulheta ampulheta;
    // Only the cells are emptied. The caller's filter changes on OK, so Cancelar still brings back
    // the old one.
    for (int i = 0; i < NumeroDeLinhas(); ++i)
        DefinirValor(i, QString());
}

void TFiltroEdicao::PesquisarCampo()
{
    const int linha = mtzFiltro->currentRow();
    if (linha < 0)
        return;
    // A chosen value is added to what the cell holds: choosing 10 and then 12 gives "10;12".
    auto acrescentar = [this, linha](const QString &valor) {
        const QString atual = Valor(linha);
        DefinirValor(linha, atual.isEmpty() ? valor : atual + u';' + valor);
    };
    const TPropriedadesDaLinha p = ObterPropriedadesDaLinha(linha);
    // Without a related table the choice is made from the list of assumed values; with one, from a
    // window over that table's rows.
    if (p.TabelaRelacionada.trimmed().isEmpty()) {
        const QString valores = ObterValoresAssumidos(linha);
        if (valores.isEmpty()) {
            MensagemErro(QStringLiteral("Não há pesquisa disponível para este campo"));
            return;
        }
        QStringList itens = ListaDeValoresDoCampo(valores).value_or(QStringList());
        // Takes off the surrounding quotes, so "A" in quotes is added as a bare A. The size test
        // keeps a lone quote from being taken as both opening and closing.
        for (QString &item : itens)
            if (item.size() >= 2 && item.startsWith(u'"') && item.endsWith(u'"'))
                item = item.mid(1, item.size() - 2);
        QString escolhido;
        if (EscolherDaLista(this, itens, escolhido) && !escolhido.isEmpty())
            acrescentar(escolhido);
        return;
    }
    PesquisaConsulta.close();
    if (ModuloDados)
        ModuloDados->LigarDataSet(PesquisaConsulta);
    PesquisaConsulta.setLockType(db::LockType::ReadOnly);
    QString sql = QStringLiteral("SELECT * FROM ") + NomeSQLSeguro(p.TabelaRelacionada) + QStringLiteral("(NOLOCK) ");
    if (const QString plano = CondicaoDoPlano(p.TabelaRelacionada); !plano.isEmpty())
        sql += QStringLiteral("WHERE ") + plano + u' ';
    // Column 1 is the first column of the related table, which gives the list an order without
    // knowing its column names.
    PesquisaConsulta.setSql(sql + QStringLiteral("ORDER BY 1"));
    PesquisaConsulta.open();
    // Declared before `consulta` on purpose: locals are destroyed in reverse order, so the window
    // goes while its dataset is still open, and the dataset is then closed on every way out.
    const db::CloseOnExit fechar(PesquisaConsulta);
    std::unique_ptr<TConsultaTabela> consulta = TConsultaTabela::LocalizaTabela(
        this, true, PesquisaConsulta, QStringLiteral("LocalizarRegistro de ") + p.TabelaRelacionada);
    // On Ok the dataset stands on the chosen row, which is where the key is read below. Without a
    // key column there is nothing to add.
    if (ui::runModal(consulta.get()) != int(ui::ModalResult::Ok) || p.ChaveEstrangeira.isEmpty())
        return;
    const QString nome = QString(p.ChaveEstrangeira).remove(u'.');
    // findField answers null when the result has no such column; the cell then stays as it was.
    if (const db::Field *campo = PesquisaConsulta.findField(nome))
        acrescentar(campo->asString());
}

void TFiltroEdicao::keyPressEvent(QKeyEvent *evento)
{
    // Reached when neither a cell editor nor the grid took the key; it confirms directly instead
    // of leaving Enter to QDialog's default button.
    if (evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) {
        evento->accept();
        Confirmar();
        return;
    }
    QDialog::keyPressEvent(evento);
}

bool TFiltroEdicao::eventFilter(QObject *objeto, QEvent *evento)
{
    // Returning true stops the key here, so the grid does not handle it again after the search or
    // after the dialog has ended.
    if (objeto == mtzFiltro && evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent *>(evento)->key();
        if (tecla == Qt::Key_F2) {
            PesquisarCampo();
            return true;
        }
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            Confirmar();
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

bool EditarFiltro(QString &filtro, db::Dataset &dataset, const QStringList *camposExtras)
{
    // SemFiltroDefinido stands for "no filter" in the caller's text: it is turned into an empty
    // string for editing and put back when the result is empty. The dialog works on the copy, so
    // `filtro` is touched only on OK.
    QString texto = filtro.startsWith(SemFiltroDefinido) ? QString() : filtro;
    TFiltroEdicao dialogo(ui::mainWindow(), camposExtras, texto, dataset);
    if (ui::runModal(&dialogo) != QDialog::Accepted)
        return false;
    filtro = texto.isEmpty() ? SemFiltroDefinido : texto;
    return true;
}

void RegistrarFiltroEdicao()
{
    // Here the lookup's text is edited directly, with no extra fields and no SemFiltroDefinido: an
    // emptied filter comes back as an empty string. The reference is enough because only Confirmar
    // writes through it.
    DefinirDialogoDeFiltro([](QWidget *dono, QString &texto, db::Dataset &dataset) {
        TFiltroEdicao dialogo(dono, nullptr, texto, dataset);
        return ui::runModal(&dialogo) == QDialog::Accepted;
    });
}
