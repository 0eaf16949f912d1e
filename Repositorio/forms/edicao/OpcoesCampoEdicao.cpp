/*
 * Lets a user rewrite the distinct values a column holds, and decides for each combo whether
 * values outside its list are accepted. TOpcoesCampoEdicao lists every value beside an editable
 * copy and, on OK, updates the table for each pair that differs. TOpcoesDosCampos keeps the
 * permissions as "control=text" lines, read and saved through ModuloDados. TMenuOpcoesDoCampo
 * joins both to the combos' popup menu: Ligar must run before its actions can work, and the
 * actions check the right to change before they act.
 */
#include "Repositorio/forms/edicao/OpcoesCampoEdicao.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/TextoSQL.h"
#include "Repositorio/forms/controles/DBEdicaoPesquisa.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DatasetModel.h"
#include "platform/ui/MdiHost.h"
#include "platform/ui/Modal.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QScopeGuard>
#include <QVBoxLayout>

namespace {

const QString kValorAtual = QStringLiteral("Valor atual");
const QString kAlterarPara = QStringLiteral("Alterar para");

// Editar depends on the positions here: entry 3 is replaced whole by the table's name. With [Cor]
// and [Carro] the inner query becomes "select distinct [Cor] as [Valor atual], [Cor] as [Alterar
// para] from [Carro] where [Cor] is not null", so both columns start out equal.
const QStringList &ListaComMarcadores()
{
    static const QStringList linhas{
        QStringLiteral("select * from("),
        QStringLiteral("select distinct <Campo> as [Valor atual],"),
        QStringLiteral("<Campo> as [Alterar para] from"),
        QStringLiteral("<Tabela> <3>"),
        QStringLiteral("where <Campo> is not null) t"),
        QStringLiteral("order by [Valor atual]"),
        QStringLiteral(" "),
        QStringLiteral(" "),
    };
    return linhas;
}

// Only "Alterar para" is typed in; an emptied cell stores null, as the VCL's string fields do.
class TModeloOpcoes : public ui::DatasetModel {
public:
    using ui::DatasetModel::DatasetModel;

    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        Qt::ItemFlags f = ui::DatasetModel::flags(index);
        // The right to edit follows the field's read-only mark, which the constructor sets on
        // "Valor atual"; setData makes the same test.
        if (db::Field *campo = fieldAt(index.column()); campo && !campo->readOnly())
            f |= Qt::ItemIsEditable;
        return f;
    }

    bool setData(const QModelIndex &index, const QVariant &valor, int role) override
    {
        db::Dataset *ds = dataset();
        db::Field *campo = fieldAt(index.column());
        if (role != Qt::EditRole || !ds || !campo || campo->readOnly())
            return false;
        // The dataset edits its current row, so it must first be moved to the row of the cell.
        setCurrentRow(index.row());
        ds->edit();
        const QString texto = valor.toString();
        campo->setValue(texto.isEmpty() ? QVariant() : QVariant(texto));
        // This only completes the grid's row. The table itself is changed by the statements
        // btnOKClick builds from these pairs.
        ds->post();
        return true;
    }
};

// Two nulls are equal, and a null differs from any text. Case counts, so changing "azul" to "Azul"
// is a change to be written.
bool MesmoValor(const QVariant &a, const QVariant &b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() && b.isNull();
    return a.toString().compare(b.toString(), Qt::CaseSensitive) == 0;
}

}

TOpcoesCampoEdicao::TOpcoesCampoEdicao(QWidget *dono) : QDialog(dono)
{
    setObjectName(QStringLiteral("OpcoesCampoEdicao"));
    setWindowTitle(QStringLiteral("Edição das opções"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    qryOpcoesCampo.setLockType(db::LockType::BatchOptimistic);
    qryOpcoesCampoValorAtual = &qryOpcoesCampo.addField(kValorAtual, db::FieldType::String, 30);
    qryOpcoesCampoValorAtual->setPersistent(true);
    qryOpcoesCampoValorAtual->setReadOnly(true);
    qryOpcoesCampoValorAtual->setDisplayWidth(30);
    qryOpcoesCampoAlterarPara = &qryOpcoesCampo.addField(kAlterarPara, db::FieldType::String, 30);
    qryOpcoesCampoAlterarPara->setPersistent(true);
    qryOpcoesCampoAlterarPara->setDisplayWidth(30);
    qryOpcoesCampo.beforeOpen.set([this](db::Dataset &d) { qryOpcoesCampoBeforeOpen(d); });
    if (ModuloDados) {
        qryOpcoesCampo.setConnection(&ModuloDados->Empresa);
        updOpcoesCampo.setConnection(&ModuloDados->Empresa);
    }
    dtsOpcoesCampo.setDataset(&qryOpcoesCampo);

    auto *modelo = new TModeloOpcoes(this);
    modelo->setColumns({{kValorAtual, 30, kValorAtual}, {kAlterarPara, 30, kAlterarPara}});
    modelo->setDataSource(&dtsOpcoesCampo);
    wwDBGrid1 = new QTableView(this);
    wwDBGrid1->setObjectName(QStringLiteral("wwDBGrid1"));
    wwDBGrid1->setModel(modelo);
    wwDBGrid1->verticalHeader()->hide();
    wwDBGrid1->horizontalHeader()->setStretchLastSection(true);
    // A cell opens for typing as soon as it becomes current, which goes with the walk by Enter in
    // eventFilter.
    wwDBGrid1->setEditTriggers(QAbstractItemView::AllEditTriggers);
    wwDBGrid1->installEventFilter(this);

    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    Button2 = new QPushButton(QStringLiteral("Cancelar"), this);
    Button2->setObjectName(QStringLiteral("Button2"));

    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnOK);
    botoes->addWidget(Button2);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(wwDBGrid1);
    layout->addLayout(botoes);
    resize(420, 300);

    connect(btnOK, &QPushButton::clicked, this,
            Protegido(this, QStringLiteral("TOpcoesCampoEdicao::btnOKClick"), [this] { btnOKClick(); }));
    connect(Button2, &QPushButton::clicked, this, [this] { done(int(ui::ModalResult::Cancel)); });

    if (QMainWindow *principal = ui::mainWindow())
        move(principal->geometry().center() - rect().center());
}

TOpcoesCampoEdicao::~TOpcoesCampoEdicao()
{
    // The grid and its model are children of the dialog and are deleted after its members, so the
    // source lets go of the query before the query is destroyed.
    dtsOpcoesCampo.setDataset(nullptr);
}

void TOpcoesCampoEdicao::qryOpcoesCampoBeforeOpen(db::Dataset &dataset)
{
    if (ModuloDados)
        ModuloDados->DoBeforeOpen(dataset);
}

void TOpcoesCampoEdicao::Editar(TDBEdicaoPesquisa *combo, const QString &tabela)
{
    if (!combo)
        throw EErro(QStringLiteral("Campo de opções não informado"));
    Editar(combo->DataField(), tabela);
}

void TOpcoesCampoEdicao::Editar(const QString &campo, const QString &tabela)
{
    // Both names reach the statements unquoted by the database.
    const QString c = QuotarIdentificador(campo);
    const QString t = QuotarIdentificador(tabela);
    QStringList linhas = ListaComMarcadores();
    for (QString &l : linhas)
        l.replace(QStringLiteral("<Campo>"), c, Qt::CaseInsensitive);
    linhas[3] = t;
    qryOpcoesCampo.close();
    qryOpcoesCampo.setSql(linhas);
    qryOpcoesCampo.open();
    // Stored only once the query has opened, because btnOKClick builds its updates from these
    // names and must match the list on screen.
    campo_ = c;
    tabela_ = t;
}

// Writes the changed pairs in one transaction and closes with Ok. Any failure leaves the dialog
// open and goes on to the Protegido wrapper around the button's handler.
void TOpcoesCampoEdicao::btnOKClick()
{
    if (!qryOpcoesCampo.isActive())
        return;
    // A row still being edited is posted first, or its new value would be missed by the comparison
    // below.
    if (qryOpcoesCampo.state() == db::DatasetState::Edit || qryOpcoesCampo.state() == db::DatasetState::Insert)
        qryOpcoesCampo.post();
    db::Connection *conexao = qryOpcoesCampo.connection();
    if (!conexao)
        throw EErro(QStringLiteral("Conexão não informada"));
    updOpcoesCampo.setConnection(conexao);

    const db::Bookmark posicao = qryOpcoesCampo.bookmark();
    // The loop moves the dataset's cursor through every row; with the controls disabled the grid
    // does not follow it. Both ways out must enable them again.
    qryOpcoesCampo.disableControls();
    try {
        // Updates and their log entries share this transaction, and the commit comes only after
        // the last row, so the table and its log change together.
        db::TransactionGuard transacao(*conexao);
        for (qryOpcoesCampo.first(); !qryOpcoesCampo.eof(); qryOpcoesCampo.next()) {
            const QVariant atual = qryOpcoesCampoValorAtual->value();
            const QVariant novo = qryOpcoesCampoAlterarPara->value();
            if (MesmoValor(atual, novo))
                continue;
            // A null is written into the statement itself, since "= :ValorAtual" would never match
            // a null in SQL. Emptying "azul" gives "set [Cor] = NULL where [Cor] = :ValorAtual".
            const QString set = novo.isNull() ? QStringLiteral("NULL") : QStringLiteral(":AlterarPara");
            const QString where = atual.isNull() ? campo_ + QStringLiteral(" is null") : campo_ + QStringLiteral(" = :ValorAtual");
            updOpcoesCampo.setSql(QStringList{QStringLiteral("update ") + tabela_, QStringLiteral("set ") + campo_ + QStringLiteral(" = ") + set,
                                              QStringLiteral("where ") + where});
            // Each parameter exists only in some forms of the statement, so it is looked up and
            // filled only if found.
            if (db::Param *p = updOpcoesCampo.findParam(QStringLiteral("AlterarPara")))
                p->setValue(novo.toString());
            if (db::Param *p = updOpcoesCampo.findParam(QStringLiteral("ValorAtual")))
                p->setValue(atual.toString());
            updOpcoesCampo.execSQL();
            // a value rewritten in every row of the table is logged with it
            db::Dataset registro;
            registro.setConnection(conexao);
            registro.setSql(QStringLiteral("exec RegistrarMovimento @Operador = :Operador, @Tipo = :Tipo, @Tabela = :Tabela, @Complemento = :Complemento"));
            registro.paramByName(QStringLiteral("Operador")).setValue(ModuloDados ? ModuloDados->ObterNomeOperador() : QString());
            registro.paramByName(QStringLiteral("Tipo")).setValue(QStringLiteral("Opções do campo"));
            // The log gets plain names: [Carro] is written as Carro, and the table's name is cut
            // to 30 characters. A change of [Cor] reads "Cor: azul -> verde", with "(vazio)" in
            // place of a null.
            const auto semAspas = [](QString nome) { return nome.remove(u'[').remove(u']').remove(u'"'); };
            registro.paramByName(QStringLiteral("Tabela")).setValue(semAspas(tabela_).left(30));
            registro.paramByName(QStringLiteral("Complemento"))
                .setValue(QStringLiteral("%1: %2 -> %3").arg(semAspas(campo_), atual.isNull() ? QStringLiteral("(vazio)") : atual.toString(),
                                                          novo.isNull() ? QStringLiteral("(vazio)") : novo.toString()));
            registro.execSQL();
        }
        transacao.commit();
    } catch (...) {
        // Puts the user back on the row that was current before the loop, so that the value can be
        // corrected and tried again.
        if (qryOpcoesCampo.bookmarkValid(posicao))
            qryOpcoesCampo.gotoBookmark(posicao);
        qryOpcoesCampo.enableControls();
        throw;
    }
    qryOpcoesCampo.enableControls();
    done(int(ui::ModalResult::Ok));
}

bool TOpcoesCampoEdicao::eventFilter(QObject *objeto, QEvent *evento)
{
    // Enter moves to the next cell, row after row.
    if (objeto == wwDBGrid1 && evento->type() == QEvent::KeyPress) {
        auto *tecla = static_cast<QKeyEvent *>(evento);
        // while a cell is being edited its editor gets the keys, not the grid
        if (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) {
            const QModelIndex atual = wwDBGrid1->currentIndex();
            QAbstractItemModel *m = wwDBGrid1->model();
            if (atual.isValid()) {
                // With two columns the walk goes (0,0), (0,1), (1,0). After the last cell there is
                // no next index and the current one stays.
                QModelIndex proximo = atual.column() + 1 < m->columnCount() ? m->index(atual.row(), atual.column() + 1)
                                                                             : m->index(atual.row() + 1, 0);
                if (proximo.isValid())
                    wwDBGrid1->setCurrentIndex(proximo);
            }
            // Enter is consumed even when there is nowhere to go; passed on, it could reach the
            // dialog and press its default button.
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

// Runs the dialog and, only after OK, reopens the combo's lookup table and reloads its list, in
// that order, so that the list shows the rewritten values. Cancelling leaves the list untouched.
void EditarOpcoesDoCampo(TDBEdicaoPesquisa *combo, const QString &tabela)
{
    if (!combo)
        return;
    auto editor = std::make_unique<TOpcoesCampoEdicao>(ui::mainWindow());
    editor->Editar(combo, tabela);
    if (ui::runModal(editor.get()) != int(ui::ModalResult::Ok))
        return;
    if (db::Dataset *lista = combo->LookupTable()) {
        lista->close();
        lista->open();
        combo->CarregarLista();
    }
}

void TOpcoesDosCampos::Ler()
{
    if (ModuloDados)
        ModuloDados->LerOpcoes(identificador_, Info);
}

void TOpcoesDosCampos::Gravar() const
{
    if (ModuloDados)
        ModuloDados->GravarOpcoes(identificador_, Info);
}

// Uses the lines already in Info, without reading them again. The first line of the control
// decides, and its text is everything after the first equals sign; a control with no line is
// allowed.
bool TOpcoesDosCampos::Permitidas(const QString &controle) const
{
    for (const QString &linha : Info)
        if (linha.section(u'=', 0, 0) == controle)
            return linha.section(u'=', 1) != kNaoPermitir;
    return true;
}

// Returns true when the control has just been closed to new values, false when it has been opened.
bool TOpcoesDosCampos::Alternar(const QString &controle)
{
    // Gravar saves the whole list, so it is read again first; otherwise entries saved elsewhere
    // since the last reading would be overwritten.
    Ler();
    const bool fechar = Permitidas(controle);
    const QString entrada = controle + u'=' + (fechar ? kNaoPermitir : kPermitir);
    bool achou = false;
    // Every line of the control is replaced, so repeated entries cannot end up disagreeing.
    for (QString &linha : Info)
        if (linha.section(u'=', 0, 0) == controle) {
            linha = entrada;
            achou = true;
        }
    if (!achou)
        Info << entrada;
    Gravar();
    return fechar;
}

TMenuOpcoesDoCampo::TMenuOpcoesDoCampo(QWidget *janela, const QString &identificador, QString classe)
    : QObject(janela), Opcoes(identificador), janela_(janela), classe_(std::move(classe))
{
}

TMenuOpcoesDoCampo::~TMenuOpcoesDoCampo()
{
    // a member of its window goes before the window's controls, which must not call it after
    for (const QMetaObject::Connection &l : std::as_const(ligacoes_))
        disconnect(l);
    // The handlers Ligar installed capture this object, so they must be removed from the combos
    // still alive; QPointer turns null for those already deleted.
    if (recusaForaDaLista_)
        for (const QPointer<TDBEdicaoPesquisa> &c : std::as_const(combos_))
            if (c)
                c->OnNotInList.clear();
}

void TMenuOpcoesDoCampo::Ligar(const QList<TDBEdicaoPesquisa *> &combos, std::function<void(TDBEdicaoPesquisa *)> novoValor)
{
    // With a single combo the menu belongs to it and is deleted with it; a shared menu belongs to
    // the window.
    ppmOpcoesCampo = new QMenu(combos.size() == 1 ? combos.front() : janela_);
    ppmOpcoesCampo->setObjectName(QStringLiteral("ppmOpcoesCampo"));
    opmNaoPermitirMaisOpcoes = ppmOpcoesCampo->addAction(TOpcoesDosCampos::kNaoPermitir);
    opmNaoPermitirMaisOpcoes->setObjectName(QStringLiteral("opmNaoPermitirMaisOpcoes"));
    opmNaoPermitirMaisOpcoes->setCheckable(true);
    opmEditarOpcoes = ppmOpcoesCampo->addAction(QStringLiteral("Editar opções..."));
    opmEditarOpcoes->setObjectName(QStringLiteral("opmEditarOpcoes"));
    // Remembered for the destructor, which clears OnNotInList only if it was set here.
    recusaForaDaLista_ = bool(novoValor);
    for (TDBEdicaoPesquisa *c : combos) {
        combos_ << c;
        c->DefinirPopupMenu(ppmOpcoesCampo);
        if (novoValor)
            c->OnNotInList.set([this, c, novoValor](QObject *, const QString &, bool &aceitar) {
                aceitar = Opcoes.Permitidas(c->objectName());
                if (aceitar)
                    novoValor(c);
            });
    }
    // A single combo is always the menu's target; with several, ppmOpcoesCampoPopup chooses one at
    // each opening.
    if (combos.size() == 1)
        alvo_ = combos.front();
    const QString classe = classe_ + QStringLiteral("::");
    // The receiver is the window, so Qt would not drop these connections when this object is
    // deleted; they are kept for the destructor to disconnect.
    ligacoes_ << connect(ppmOpcoesCampo, &QMenu::aboutToShow, janela_,
                         Protegido(janela_, classe + QStringLiteral("ppmOpcoesCampoPopup"), [this] { ppmOpcoesCampoPopup(); }))
              << connect(opmNaoPermitirMaisOpcoes, &QAction::triggered, janela_,
                         Protegido(janela_, classe + QStringLiteral("opmNaoPermitirMaisOpcoesClick"), [this] { opmNaoPermitirMaisOpcoesClick(); }))
              << connect(opmEditarOpcoes, &QAction::triggered, janela_,
                         Protegido(janela_, classe + QStringLiteral("opmEditarOpcoesClick"), [this] { opmEditarOpcoesClick(); }));
}

TDBEdicaoPesquisa *TMenuOpcoesDoCampo::Combo(const QString &controle) const
{
    // An empty name matches nothing, so an unnamed widget on the way up from the focus is never
    // taken for a combo.
    for (const QPointer<TDBEdicaoPesquisa> &c : combos_)
        if (c && !controle.isEmpty() && c->objectName() == controle)
            return c;
    return nullptr;
}

// With no PodeAlterar function everyone may change the options. When it refuses, Avisar chooses
// between an error with the message and a silent false.
bool TMenuOpcoesDoCampo::Permitido(const QString &mensagem) const
{
    if (!PodeAlterar || PodeAlterar())
        return true;
    if (Avisar)
        throw EErro(mensagem);
    return false;
}

void TMenuOpcoesDoCampo::ppmOpcoesCampoPopup()
{
    if (combos_.size() != 1) {
        // the menu is shared: the combo with the focus, or the one holding it
        alvo_ = nullptr;
        // The focus may be in an inner editor of the combo, so the search climbs the parents until
        // a name matches one of the linked combos.
        for (QWidget *w = QApplication::focusWidget(); w && !alvo_; w = w->parentWidget())
            alvo_ = Combo(w->objectName());
    }
    if (!alvo_)
        return;
    opmNaoPermitirMaisOpcoes->setChecked(!Opcoes.Permitidas(alvo_->objectName()));
    // Without the function the actions keep their enabled state, in line with Permitido, which
    // then lets everyone through.
    if (PodeAlterar) {
        const bool pode = PodeAlterar();
        opmNaoPermitirMaisOpcoes->setEnabled(pode);
        opmEditarOpcoes->setEnabled(pode);
    }
}

void TMenuOpcoesDoCampo::opmNaoPermitirMaisOpcoesClick()
{
    const QString controle = alvo_ ? alvo_->objectName() : QString();
    // Clicking a checkable action flips its mark before this slot runs. The guard sets the mark
    // from the stored permission on every way out, so a refusal or an exception does not leave it
    // wrong.
    const auto marcar = qScopeGuard([&] { opmNaoPermitirMaisOpcoes->setChecked(!Opcoes.Permitidas(controle)); });
    Alternar(controle);
}

void TMenuOpcoesDoCampo::opmEditarOpcoesClick()
{
    Editar(alvo_ ? alvo_->objectName() : QString());
}

void TMenuOpcoesDoCampo::Alternar(const QString &controle)
{
    // An unknown control is ignored before the right is checked, so it raises no error even when
    // Avisar is set.
    if (!Combo(controle) || !Permitido(QStringLiteral("Somente um administrador pode limitar as opções deste campo")))
        return;
    Opcoes.Alternar(controle);
}

void TMenuOpcoesDoCampo::Editar(const QString &controle)
{
    TDBEdicaoPesquisa *combo = Combo(controle);
    if (!combo || !Permitido(QStringLiteral("Somente um administrador pode editar as opções deste campo")))
        return;
    EditarOpcoesDoCampo(combo, Tabela);
    // Called whenever the dialog has returned, after Cancel as well as after OK, since
    // EditarOpcoesDoCampo does not report the result.
    if (DepoisDeEditar)
        DepoisDeEditar(combo);
}
