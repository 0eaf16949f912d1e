/*
 * Two modal dialogs and the free functions that open them: one adds, edits or removes an
 * aggregated field of a table, the other edits a list of values one row at a time. The field
 * dialog fills its controls from the field's CampoAgr row, or from the dictionary when there is no
 * row, and connects its signals only afterwards. From then on each change passes through small
 * handlers that derive legend, name, size, mask and lookup queries, and Ajustar decides what is
 * enabled. Nothing is written until Gravar, which hands a TCampoAgregado to GravarCampoAgregado or
 * removes the field, and closes the dialog only on success. The list dialog works on its grid
 * alone and gives the text back through EditarLista.
 */
#include "Repositorio/custom/EdicaoCampoAgr.h"
#include "Repositorio/custom/PosicaoGuardada.h"
#include "platform/settings/Paths.h"
#include "platform/settings/Storage.h"

#include <QDir>
#include <QFileInfo>
#include <QShowEvent>

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Dicionario.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Mensagens.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/custom/LibCamposAgregados.h"
#include "Repositorio/custom/ProcedimentosDaEntidade.h"
#include "Repositorio/custom/TabelaAgregada.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/ui/Modal.h"
#include "platform/ui/MdiHost.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// The letter is kept as the combo item's data and the legend is only shown. 'C' has to stay first,
// because DefinirTipo falls back to index 0 for a letter it doesn't find.
const struct {
    char letra;
    const char *legenda;
} TiposDoCampo[] = {{'C', "C - Caracter"}, {'N', "N - Numérico"}, {'I', "I - Inteiro"},
                    {'D', "D - Data"},     {'T', "T - Texto"},    {'B', "B - Binário"}};

// A missing column and a null value both come back as an empty string, so a caller that goes on to
// toInt() gets 0.
QString TextoDoCampo(const db::Dataset &q, const QString &coluna)
{
    const db::Field *f = q.findField(coluna);
    return f && !f->isNull() ? f->asString() : QString();
}

// The identifier a typed text makes; while typing, a text that makes none leaves it empty.
QString NomeDoTexto(const QString &texto)
{
    try {
        return NomeDeCampoAgregado(texto);
    } catch (const std::exception &) {
        return QString();
    }
}

}

// An empty campo means a new field, and it wins over remover: a removal asked without a name opens
// as an inclusion. ordemBase is used just for a new field.
TEdicaoCampoAgr::TEdicaoCampoAgr(QWidget *dono, const QString &tabela, const QString &campo, int ordemBase, bool remover)
    : QDialog(dono), tabela_(tabela), novo_(campo.isEmpty()), remover_(remover && !campo.isEmpty())
{
    setObjectName(QStringLiteral("EdicaoCampoAgr"));
    new TPosicaoGuardada(this);
    setMinimumSize(635, 241);
    // No maximum height: these controls with the relation's tabs need more than 333 pixels.
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    const QString titulo = TLibCamposAgregados::ObterTituloDaTabela(tabela, QStringLiteral("Titulo"));
    const QString daTabela = titulo.isEmpty() ? QStringLiteral(" campo de ") + tabela
                                              : QStringLiteral(" campo para ") + titulo + QStringLiteral(" [") + tabela + u']';
    // For table T with title Clientes the captions are "Novo campo para Clientes [T]", "Remover
    // campo para Clientes [T]" and "Edição de campo para Clientes [T]". Without a title they are
    // "Novo campo para T [T]", "Remover campo de T" and "Edição de campo de T".
    setWindowTitle(novo_     ? QStringLiteral("Novo campo para ") + (titulo.isEmpty() ? tabela : titulo) + QStringLiteral(" [") +
                                   tabela + u']'
                   : remover_ ? QStringLiteral("Remover") + daTabela
                              : QStringLiteral("Edição de") + daTabela);

    auto *formulario = new QFormLayout;
    auto espaco = [this](const char *nome, int maximo) {
        auto *s = new QSpinBox(this);
        s->setObjectName(QString::fromLatin1(nome));
        s->setRange(0, maximo);
        return s;
    };
    auto linha = [this](const char *nome, int tamanho) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(nome));
        e->setMaxLength(tamanho);
        return e;
    };
    // Editable, so that a table or column outside the list can be typed or loaded. NoInsert keeps
    // typed text from being added to the choices when Enter is pressed.
    auto lista = [this](const char *nome) {
        auto *c = new QComboBox(this);
        c->setObjectName(QString::fromLatin1(nome));
        c->setEditable(true);
        c->setInsertPolicy(QComboBox::NoInsert);
        c->lineEdit()->setMaxLength(30);
        c->lineEdit()->setClearButtonEnabled(true);
        return c;
    };
    edtOrdem = espaco("edtOrdem", 99999);
    edtNome = linha("edtNome", 30);
    edtDescricao = linha("edtDescricao", 100);
    edtTitulo = linha("edtTitulo", 30);
    cbxTipo = new QComboBox(this);
    cbxTipo->setObjectName(QStringLiteral("cbxTipo"));
    for (const auto &t : TiposDoCampo)
        cbxTipo->addItem(QString::fromUtf8(t.legenda), QChar::fromLatin1(t.letra));
    edtTamanho = espaco("edtTamanho", 99999);
    edtDecimal = espaco("edtDecimal", 30);
    edtMascara = linha("edtMascara", 30);
    edtValoresAssumidos = linha("edtValoresAssumidos", 200);
    edtValoresAssumidos->setReadOnly(true);
    btnValoresAssumidos = new QToolButton(this);
    btnValoresAssumidos->setObjectName(QStringLiteral("btnValoresAssumidos"));
    btnValoresAssumidos->setText(QStringLiteral("..."));
    auto *valores = new QHBoxLayout;
    valores->addWidget(edtValoresAssumidos, 1);
    valores->addWidget(btnValoresAssumidos);
    edtTabelaRelacionada = lista("edtTabelaRelacionada");
    QStringList tabelas = TLibCamposAgregados::MontarListaDeNomesDeTabela();
    tabelas.sort(Qt::CaseInsensitive);
    // The blank first entry lets the user undo a relation by picking it.
    edtTabelaRelacionada->addItem(QString());
    edtTabelaRelacionada->addItems(tabelas);
    edtChaveEstrangeira = lista("edtChaveEstrangeira");
    edtChaveAuxiliar = lista("edtChaveAuxiliar");
    edtDescEstrangeira = lista("edtDescEstrangeira");
    edtLookupQuery = new QPlainTextEdit(this);
    edtLookupQuery->setObjectName(QStringLiteral("edtLookupQuery"));
    edtLookupQueryAuxiliar = new QPlainTextEdit(this);
    edtLookupQueryAuxiliar->setObjectName(QStringLiteral("edtLookupQueryAuxiliar"));

    formulario->addRow(QStringLiteral("Ordem"), edtOrdem);
    formulario->addRow(QStringLiteral("Descrição"), edtDescricao);
    formulario->addRow(QStringLiteral("Legenda"), edtTitulo);
    formulario->addRow(QStringLiteral("Nome"), edtNome);
    formulario->addRow(QStringLiteral("Tipo"), cbxTipo);
    formulario->addRow(QStringLiteral("Tamanho"), edtTamanho);
    formulario->addRow(QStringLiteral("Decimais"), edtDecimal);
    formulario->addRow(QStringLiteral("Máscara"), edtMascara);
    formulario->addRow(QStringLiteral("Valores assumidos"), valores);

    pgcRelacionamento = new QTabWidget(this);
    pgcRelacionamento->setObjectName(QStringLiteral("pgcRelacionamento"));
    auto *relacao = new QWidget(pgcRelacionamento);
    auto *formularioDaRelacao = new QFormLayout(relacao);
    formularioDaRelacao->addRow(QStringLiteral("Tabela"), edtTabelaRelacionada);
    formularioDaRelacao->addRow(QStringLiteral("Chave estrangeira"), edtChaveEstrangeira);
    formularioDaRelacao->addRow(QStringLiteral("Chave auxiliar"), edtChaveAuxiliar);
    formularioDaRelacao->addRow(QStringLiteral("Descrição"), edtDescEstrangeira);
    pgcRelacionamento->addTab(relacao, QStringLiteral("Relacionamento"));
    pgcRelacionamento->addTab(edtLookupQuery, QStringLiteral("Consulta pela chave principal"));
    pgcRelacionamento->addTab(edtLookupQueryAuxiliar, QStringLiteral("Consulta pela chave auxiliar"));

    auto *botoes = new QDialogButtonBox(this);
    btnOk = botoes->addButton(remover_ ? QStringLiteral("Excluir") : QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setDefault(true);
    botoes->addButton(QStringLiteral("Cancelar"), QDialogButtonBox::RejectRole);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(formulario);
    layout->addWidget(pgcRelacionamento, 1);
    layout->addWidget(botoes);
    connect(botoes, &QDialogButtonBox::accepted, this, [this] { Gravar(); });
    connect(botoes, &QDialogButtonBox::rejected, this, &QDialog::reject);

    ajustando_ = true;
    if (novo_) {
        // Steps of ten leave room to put fields in between later: a last order of 40 proposes 50.
        // The spin box holds the result within 0 to 99999.
        edtOrdem->setValue(ordemBase + 10);
        DefinirTipo(u'C');
        edtTamanho->setValue(30);
    } else {
        db::Dataset q(QStringLiteral("qryCampoAgr"));
        q.setLockType(db::LockType::ReadOnly);
        q.setConnection(&ModuloDados->Empresa);
        q.setSql(QStringLiteral("select * from CampoAgr where Tabela=:Tabela and Nome=:Nome"));
        q.paramByName(QStringLiteral("Tabela")).setValue(tabela);
        q.paramByName(QStringLiteral("Nome")).setValue(campo);
        q.open();
        const TInfoCampoDicionario *dic = ObterInfoCampo(campo, tabela);
        // Set even when the field has its own CampoAgr row, since Ajustar locks type, list and
        // relation of a dictionary field in both cases.
        doDicionario_ = dic != nullptr;
        // With neither a row nor a dictionary entry, the name asked for is all that is filled in;
        // the other controls keep their initial values, which makes the type 'C'.
        edtNome->setText(q.isEmpty() ? campo : TextoDoCampo(q, QStringLiteral("Nome")));
        auto relacionar = [this](const QString &relacionada, const QString &chave, const QString &descricao) {
            edtTabelaRelacionada->setCurrentText(relacionada);
            edtChaveEstrangeira->setCurrentText(chave);
            edtDescEstrangeira->setCurrentText(descricao);
        };
        if (!q.isEmpty()) {
            edtOrdem->setValue(TextoDoCampo(q, QStringLiteral("Ordem")).toInt());
            edtDescricao->setText(TextoDoCampo(q, QStringLiteral("Descrição")));
            edtTitulo->setText(TextoDoCampo(q, QStringLiteral("Titulo")));
            const QString tipo = TextoDoCampo(q, QStringLiteral("Tipo"));
            // Only the first letter counts; an empty type is taken as 'C'.
            DefinirTipo(tipo.isEmpty() ? u'C' : tipo.at(0));
            edtTamanho->setValue(TextoDoCampo(q, QStringLiteral("Tamanho")).toInt());
            edtDecimal->setValue(TextoDoCampo(q, QStringLiteral("Decimais")).toInt());
            edtMascara->setText(TextoDoCampo(q, QStringLiteral("Máscara")));
            edtValoresAssumidos->setText(TextoDoCampo(q, QStringLiteral("ValoresAssumidos")));
            relacionar(TextoDoCampo(q, QStringLiteral("TabelaRelacionada")), TextoDoCampo(q, QStringLiteral("ChaveEstrangeira")),
                       TextoDoCampo(q, QStringLiteral("DescEstrangeira")));
            edtChaveAuxiliar->setCurrentText(TextoDoCampo(q, QStringLiteral("ChaveAuxiliar")));
            edtLookupQuery->setPlainText(TextoDoCampo(q, QStringLiteral("LookupQuery")));
            edtLookupQueryAuxiliar->setPlainText(TextoDoCampo(q, QStringLiteral("LookupQueryAuxiliar")));
        } else if (dic) {
            // A dictionary field without settings yet: the dictionary's definition to start from.
            const QChar letra = QChar::fromLatin1(dic->Tipo);
            // The dictionary uses other letters than the combo: 'F' and 'I' become 'N', 'M'
            // becomes 'T', 'S' becomes 'I', and the rest pass unchanged. A dictionary 'I'
            // therefore shows as N, not as I. A letter the combo doesn't have ends up as 'C' in
            // DefinirTipo.
            DefinirTipo(letra == u'F' || letra == u'I' ? u'N' : letra == u'M' ? u'T' : letra == u'S' ? u'I' : letra);
            edtTamanho->setValue(dic->Tamanho);
            edtDecimal->setValue(dic->Decimais);
            edtTitulo->setText(dic->Titulo);
            edtMascara->setText(dic->Mascara);
            edtValoresAssumidos->setText(dic->ValoresAssumidos);
            relacionar(dic->TabelaRelacionada, dic->ChaveEstrangeira, dic->DescEstrangeira);
        }
        // Its name is its column's: a rename would leave the column behind.
        edtNome->setEnabled(false);
    }
    ajustando_ = false;
    // The handlers compare against these previous texts, so they must match the controls before
    // the first signal arrives.
    descricaoAnterior_ = edtDescricao->text();
    legendaAnterior_ = edtTitulo->text();
    edtValoresAssumidos->setToolTip(edtValoresAssumidos->text());
    // Connected after the loading on purpose. Earlier, setting the type, size or decimals would
    // have replaced the stored mask with a computed one.
    connect(edtDescricao, &QLineEdit::textChanged, this, &TEdicaoCampoAgr::AoMudarDescricao);
    connect(edtTitulo, &QLineEdit::textChanged, this, &TEdicaoCampoAgr::AoMudarLegenda);
    connect(cbxTipo, &QComboBox::currentIndexChanged, this, &TEdicaoCampoAgr::AoMudarTipo);
    connect(edtTamanho, &QSpinBox::valueChanged, this, &TEdicaoCampoAgr::AtualizarMascara);
    connect(edtDecimal, &QSpinBox::valueChanged, this, &TEdicaoCampoAgr::AtualizarMascara);
    connect(edtValoresAssumidos, &QLineEdit::textChanged, this, [this](const QString &texto) {
        edtValoresAssumidos->setToolTip(texto);
        Ajustar();
    });
    connect(btnValoresAssumidos, &QToolButton::clicked, this, &TEdicaoCampoAgr::EditarValoresAssumidos);
    // Fires while a table name is being typed too, so the column lists follow each change;
    // PreencherColunas keeps what the three column boxes already hold.
    connect(edtTabelaRelacionada, &QComboBox::currentTextChanged, this, [this] {
        PreencherColunas(edtChaveEstrangeira, true);
        PreencherColunas(edtChaveAuxiliar, false);
        PreencherColunas(edtDescEstrangeira, false);
        Ajustar();
    });
    // The query tabs are brought up to date as the user moves between tabs. In a removal they keep
    // showing what was stored.
    connect(pgcRelacionamento, &QTabWidget::currentChanged, this, [this] {
        if (!remover_)
            MontarConsultas();
    });
    // The related table was set before its signal was connected, so the column lists have to be
    // filled here once. The column names just loaded survive the refill.
    PreencherColunas(edtChaveEstrangeira, true);
    PreencherColunas(edtChaveAuxiliar, false);
    PreencherColunas(edtDescEstrangeira, false);

    // Line edits that belong to a combo are skipped because the combo as a whole is disabled
    // below. Ajustar must not enable the combos again, which is why it returns early in a removal.
    if (remover_) {
        for (QLineEdit *e : findChildren<QLineEdit *>())
            if (!qobject_cast<QComboBox *>(e->parentWidget()))
                e->setReadOnly(true);
        for (QSpinBox *e : findChildren<QSpinBox *>())
            e->setReadOnly(true);
        for (QComboBox *c : findChildren<QComboBox *>())
            c->setEnabled(false);
        btnValoresAssumidos->hide();
    }
    // A double click on the list, as on its button, opens the list window.
    edtValoresAssumidos->installEventFilter(this);
    // No handler ran during the loading, so the enabled states are worked out here for the first
    // time.
    Ajustar();
    (novo_ ? edtDescricao : edtTitulo)->setFocus();
}

// Rebuilds the choices of a column box for the current related table and puts its text back, even
// if the new table has no such column. With chavePrimeiro the table's key comes right after the
// blank entry and the others keep the order they were listed in; otherwise they are sorted without
// regard to case. With no related table the list is left empty, but the text stays.
void TEdicaoCampoAgr::PreencherColunas(QComboBox *combo, bool chavePrimeiro)
{
    const QString atual = combo->currentText();
    // clear() and the first addItem change the current text; without the blocker those passing
    // values would be signalled as if the user had chosen them.
    const QSignalBlocker bloqueio(combo);
    combo->clear();
    const QString relacionada = edtTabelaRelacionada->currentText().trimmed();
    if (!relacionada.isEmpty()) {
        QStringList colunas = TLibCamposAgregados::MontarListaDeNomesDeCampo(relacionada);
        const QString chave = chavePrimeiro ? TLibCamposAgregados::ObterCampoChave(relacionada) : QString();
        if (!chavePrimeiro)
            colunas.sort(Qt::CaseInsensitive);
        combo->addItem(QString());
        if (!chave.isEmpty())
            combo->addItem(chave);
        // The key was already added above, so it is skipped here whatever its case. When chave is
        // empty the comparison drops no named column.
        for (const QString &c : colunas)
            if (c.compare(chave, Qt::CaseInsensitive) != 0)
                combo->addItem(c);
    }
    combo->setCurrentText(atual);
}

bool TEdicaoCampoAgr::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == edtValoresAssumidos && evento->type() == QEvent::MouseButtonDblClick && !remover_ &&
        btnValoresAssumidos->isEnabled()) {
        EditarValoresAssumidos();
        // Consumed, so that the line edit doesn't also select the word under the mouse.
        return true;
    }
    return QDialog::eventFilter(objeto, evento);
}

void TEdicaoCampoAgr::EditarValoresAssumidos()
{
    if (remover_)
        return;
    QString lista = edtValoresAssumidos->text();
    EditarLista(lista, {}, QStringLiteral("Valores assumidos"));
    // A new text goes through textChanged, which renews the tooltip and has Ajustar open or close
    // the relation.
    if (lista != edtValoresAssumidos->text())
        edtValoresAssumidos->setText(lista);
}

void TEdicaoCampoAgr::MontarConsultas()
{
    if (ajustando_)
        return;
    // The present queries go in along with the relation, and the answer is compared with them. A
    // box is rewritten only when its text differs, since setPlainText drops the cursor position
    // and the undo history.
    const TConsultasDeLookup c = MontarConsultasDeLookup(
        edtTabelaRelacionada->currentText(), edtChaveEstrangeira->currentText(), edtChaveAuxiliar->currentText(),
        edtDescEstrangeira->currentText(), {edtLookupQuery->toPlainText(), edtLookupQueryAuxiliar->toPlainText()});
    if (c.Principal != edtLookupQuery->toPlainText())
        edtLookupQuery->setPlainText(c.Principal);
    if (c.Auxiliar != edtLookupQueryAuxiliar->toPlainText())
        edtLookupQueryAuxiliar->setPlainText(c.Auxiliar);
}

QChar TEdicaoCampoAgr::Tipo() const
{
    const QChar letra = cbxTipo->currentData().toChar();
    return letra.isNull() ? u'C' : letra;
}

// A letter without an item gives -1 from findData and selects index 0, 'C', so the combo is never
// left without a choice.
void TEdicaoCampoAgr::DefinirTipo(QChar tipo)
{
    const int i = cbxTipo->findData(tipo);
    cbxTipo->setCurrentIndex(i < 0 ? 0 : i);
}

// First link of a chain for new fields: setting the legend fires AoMudarLegenda, which sets the
// name. Typing "V" in an empty form fills legend and name at once, and a legend changed by hand
// stops following. The legend takes 30 characters at most, so it stands still while the
// description grows past that and follows again once the description is cut back to the same 30.
void TEdicaoCampoAgr::AoMudarDescricao(const QString &texto)
{
    // The legend follows as long as it is what the description was.
    if (novo_ && edtTitulo->text() == descricaoAnterior_)
        edtTitulo->setText(texto.left(30));
    descricaoAnterior_ = texto;
}

// The name follows while it is empty or still what the previous legend makes. A legend that makes
// no identifier empties the name, which lets it follow again with the next usable text. An
// existing field's name is never touched.
void TEdicaoCampoAgr::AoMudarLegenda(const QString &texto)
{
    if (novo_ && (edtNome->text().isEmpty() || edtNome->text() == NomeDoTexto(legendaAnterior_)))
        edtNome->setText(NomeDoTexto(texto).left(30));
    // Updated last, and for existing fields too, because the comparison above needs the text from
    // before this change.
    legendaAnterior_ = texto;
}

void TEdicaoCampoAgr::AoMudarTipo()
{
    if (ajustando_)
        return;
    const TTamanhoDoCampo t = TamanhoAoEscolherTipo(Tipo(), edtTamanho->value(), edtDecimal->value());
    // Each setValue would otherwise run AtualizarMascara, the first time with the new size and the
    // old decimals. The flag holds both back, and the mask is computed once when the pair is
    // complete.
    ajustando_ = true;
    edtTamanho->setValue(t.Tamanho);
    edtDecimal->setValue(t.Decimais);
    ajustando_ = false;
    AtualizarMascara();
}

// Runs on a change of type, size or decimals and writes the mask anew, replacing one typed by
// hand.
void TEdicaoCampoAgr::AtualizarMascara()
{
    if (ajustando_)
        return;
    edtMascara->setText(MascaraDoCampo(Tipo(), edtDecimal->value()));
    Ajustar();
}

// The one place that decides what is enabled, called after anything it depends on has changed.
// Size is open for 'C' and 'N', decimals for 'N' alone.
void TEdicaoCampoAgr::Ajustar()
{
    const QChar tipo = Tipo();
    edtTamanho->setEnabled(tipo == u'C' || tipo == u'N');
    edtDecimal->setEnabled(tipo == u'N');
    // The constructor has already disabled the combos for a removal; going on would enable some of
    // them again.
    if (remover_)
        return;
    // A field with a list of values has no relation.
    const bool semLista = edtValoresAssumidos->text().trimmed().isEmpty();
    // Back to the first tab before the tabs are disabled, so the user isn't left on a query that
    // can't be reached or changed.
    if (!semLista)
        pgcRelacionamento->setCurrentIndex(0);
    pgcRelacionamento->setEnabled(semLista);
    const bool relacionada = !edtTabelaRelacionada->currentText().trimmed().isEmpty();
    // A dictionary field's type, list and relation are the dictionary's.
    cbxTipo->setEnabled(!doDicionario_);
    btnValoresAssumidos->setEnabled(!doDicionario_);
    edtTabelaRelacionada->setEnabled(!doDicionario_);
    edtChaveEstrangeira->setEnabled(!doDicionario_ && relacionada);
    edtDescEstrangeira->setEnabled(!doDicionario_ && relacionada);
    // Unlike the rest of the relation, the auxiliary key stays open for a dictionary field; it
    // only needs a related table.
    edtChaveAuxiliar->setEnabled(relacionada);
}

// Writes or removes the field and closes the dialog when that worked. Any exception, the
// administrator check's included, is caught here, so the dialog stays open and the result is
// false.
bool TEdicaoCampoAgr::Gravar()
{
    try {
        VerificarAdministradorDasEntidades();
        TAmpulheta ampulheta;
        if (remover_) {
            ExcluirCampoAgregado(tabela_, edtNome->text());
            accept();
            return true;
        }
        // The relation may have been changed without a switch of tabs, and then the queries are
        // still the old ones.
        MontarConsultas();
        TCampoAgregado campo;
        campo.Tabela = tabela_;
        // An existing field keeps its name as its column has it.
        campo.Nome = novo_ ? NomeDeCampoAgregado(edtNome->text()) : edtNome->text();
        campo.Titulo = edtTitulo->text().trimmed();
        campo.Descricao = edtDescricao->text().trimmed();
        campo.Tipo = Tipo();
        campo.Tamanho = edtTamanho->value();
        campo.Decimais = edtDecimal->value();
        campo.Ordem = edtOrdem->value();
        campo.Mascara = edtMascara->text().trimmed();
        campo.ValoresAssumidos = edtValoresAssumidos->text().trimmed();
        campo.TabelaRelacionada = edtTabelaRelacionada->currentText().trimmed();
        // The column boxes keep their text when the table is cleared, so without this test a field
        // with no relation would be saved with leftover keys.
        if (!campo.TabelaRelacionada.isEmpty()) {
            campo.ChaveEstrangeira = edtChaveEstrangeira->currentText().trimmed();
            campo.ChaveAuxiliar = edtChaveAuxiliar->currentText().trimmed();
            campo.DescEstrangeira = edtDescEstrangeira->currentText().trimmed();
        }
        campo.LookupQuery = edtLookupQuery->toPlainText().trimmed();
        campo.LookupQueryAuxiliar = edtLookupQueryAuxiliar->toPlainText().trimmed();
        // A text returned here is a warning about a field that was saved, not a failure: it is
        // shown and the dialog still closes.
        const QString aviso = GravarCampoAgregado(campo);
        if (!aviso.isEmpty())
            MensagemAdvertencia(aviso);
    } catch (const EAbort &) {
        return false;
    } catch (const std::exception &e) {
        // The row and its column stay as they were; what was typed stays on screen.
        MensagemErro(MensagemDaExcecao(e));
        return false;
    }
    accept();
    return true;
}

TEdicaoLista::TEdicaoLista(QWidget *dono, const QString &lista, const QStringList &escolhas, const QString &titulo)
    : QDialog(dono), escolhas_(escolhas)
{
    setObjectName(QStringLiteral("EdicaoLista"));
    setWindowTitle(QStringLiteral("Edição de lista"));
    grdSerie = new QTableWidget(this);
    grdSerie->setObjectName(QStringLiteral("grdSerie"));
    grdSerie->setColumnCount(1);
    grdSerie->setHorizontalHeaderLabels({titulo});
    grdSerie->horizontalHeader()->setStretchLastSection(true);
    grdSerie->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    const QStringList linhas = LinhasDaLista(lista);
    // An empty list still gets one row, as there would otherwise be no cell to type in.
    grdSerie->setRowCount(int(qMax<qsizetype>(linhas.size(), 1)));
    for (int i = 0; i < linhas.size(); ++i)
        grdSerie->setItem(i, 0, new QTableWidgetItem(linhas.at(i)));
    if (!escolhas_.isEmpty())
        grdSerie->setToolTip(escolhas_.join(u'\n'));
    grdSerie->installEventFilter(this);
    connect(grdSerie->horizontalHeader(), &QHeaderView::sectionClicked, this, [this] { Ordenar(); });
    auto *botoes = new QDialogButtonBox(this);
    botoes->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole)->setDefault(true);
    botoes->addButton(QStringLiteral("Cancelar"), QDialogButtonBox::RejectRole);
    botoes->setCenterButtons(true);
    connect(botoes, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(botoes, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(grdSerie, 1);
    layout->addWidget(botoes);
    resize(300, 320);
}

// Reads the rows from top to bottom. A row inserted and never filled has no item, so the null test
// is needed, and it counts as an empty line.
QString TEdicaoLista::Lista() const
{
    QStringList linhas;
    for (int i = 0; i < grdSerie->rowCount(); ++i) {
        const QTableWidgetItem *item = grdSerie->item(i, 0);
        linhas << (item ? item->text() : QString());
    }
    return ListaDasLinhas(linhas);
}

// Each click on the header reverses the direction and sorts by it, ignoring case. Equal texts keep
// their order because the sort is stable: b, A, a becomes A, a, b ascending and b, A, a
// descending.
void TEdicaoLista::Ordenar()
{
    ordem_ = ordem_ == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    QStringList linhas;
    for (int i = 0; i < grdSerie->rowCount(); ++i)
        linhas << (grdSerie->item(i, 0) ? grdSerie->item(i, 0)->text() : QString());
    std::stable_sort(linhas.begin(), linhas.end(), [this](const QString &a, const QString &b) {
        const int c = a.compare(b, Qt::CaseInsensitive);
        return ordem_ == Qt::AscendingOrder ? c < 0 : c > 0;
    });
    // The table owns its items, and setItem deletes the one it replaces.
    for (int i = 0; i < linhas.size(); ++i)
        grdSerie->setItem(i, 0, new QTableWidgetItem(linhas.at(i)));
}

bool TEdicaoLista::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == grdSerie && evento->type() == QEvent::KeyPress) {
        const auto *tecla = static_cast<QKeyEvent *>(evento);
        const int atual = grdSerie->currentRow();
        // Insert opens a row at the current one and pushes that down; with no current row it adds
        // at the end. Down adds a row only from the last one: with three rows and the current
        // index 2, the new row gets index 3. Elsewhere Down moves as usual.
        if (tecla->key() == Qt::Key_Insert || (tecla->key() == Qt::Key_Down && atual == grdSerie->rowCount() - 1)) {
            const int nova = tecla->key() == Qt::Key_Insert && atual >= 0 ? atual : grdSerie->rowCount();
            grdSerie->insertRow(nova);
            grdSerie->setCurrentCell(nova, 0);
            return true;
        }
        // Plain Delete is left to the table. When the last row goes, a blank one takes its place,
        // so the grid keeps at least one row.
        if (tecla->key() == Qt::Key_Delete && (tecla->modifiers() & Qt::ControlModifier) && atual >= 0) {
            grdSerie->removeRow(atual);
            if (grdSerie->rowCount() == 0)
                grdSerie->setRowCount(1);
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

QString TEdicaoLista::ArquivoDaPosicao()
{
    return QDir(settings::configurationRoot()).filePath(QStringLiteral("QVR/EdTab.ini"));
}

void TEdicaoLista::showEvent(QShowEvent *evento)
{
    QDialog::showEvent(evento);
    // A spontaneous show comes from the window system, for instance after minimising; restoring
    // then would undo a move made since the dialog was opened.
    if (evento->spontaneous())
        return;
    const settings::IniStorage ini(ArquivoDaPosicao());
    const QString secao = objectName() + u'\\';
    // done() writes the four values together, so Width stands for all of them, under a key such as
    // EdicaoLista\Width. Without it the size given in the constructor stays.
    if (!ini.valueExists(secao + QStringLiteral("Width")))
        return;
    resize(ini.readInteger(secao + QStringLiteral("Width"), width()), ini.readInteger(secao + QStringLiteral("Height"), height()));
    move(ini.readInteger(secao + QStringLiteral("Left"), x()), ini.readInteger(secao + QStringLiteral("Top"), y()));
}

// OK and Cancel both end here, so the position is remembered either way. It has to be stored
// before QDialog::done, which hides the window and would make isVisible() false.
void TEdicaoLista::done(int resultado)
{
    if (isVisible()) {
        QDir().mkpath(QFileInfo(ArquivoDaPosicao()).absolutePath());
        settings::IniStorage ini(ArquivoDaPosicao());
        const QString secao = objectName() + u'\\';
        // x() and y() include the window frame, as move() does, while width() and height() leave
        // it out, as resize() does. Reading them back in showEvent therefore doesn't make the
        // window drift or grow.
        ini.writeInteger(secao + QStringLiteral("Left"), x());
        ini.writeInteger(secao + QStringLiteral("Top"), y());
        ini.writeInteger(secao + QStringLiteral("Width"), width());
        ini.writeInteger(secao + QStringLiteral("Height"), height());
        ini.flush();
    }
    QDialog::done(resultado);
}

// lista goes in and comes out: it is replaced on OK and left untouched on Cancel, so a caller can
// tell a change by comparing.
void EditarLista(QString &lista, const QStringList &escolhas, const QString &titulo)
{
    TEdicaoLista janela(ui::mainWindow(), lista, escolhas, titulo);
    if (ui::runModal(&janela) == QDialog::Accepted)
        lista = janela.Lista();
}

// The administrator check comes before the window is built, and Gravar repeats it when saving. An
// empty campo opens the dialog for a new field with order 10.
bool EditarCampoDaTabela(const QString &tabela, const QString &campo)
{
    VerificarAdministradorDasEntidades();
    TEdicaoCampoAgr janela(ui::mainWindow(), tabela, campo, 0);
    return ui::runModal(&janela) == QDialog::Accepted;
}

bool AlterarCampoAgregado(const QString &tabela, const QString &campo) { return EditarCampoDaTabela(tabela, campo); }

bool RemoverCampoAgregado(const QString &tabela, const QString &campo)
{
    VerificarAdministradorDasEntidades();
    TEdicaoCampoAgr janela(ui::mainWindow(), tabela, campo, 0, true);
    return ui::runModal(&janela) == QDialog::Accepted;
}

// ultimaOrdem is the highest order in use, not the new one; the constructor adds the step of ten.
bool IncluirCampoAgregado(const QString &tabela, int ultimaOrdem)
{
    VerificarAdministradorDasEntidades();
    TEdicaoCampoAgr janela(ui::mainWindow(), tabela, QString(), ultimaOrdem);
    return ui::runModal(&janela) == QDialog::Accepted;
}
