#include "Repositorio/custom/EdicaoTabagr.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Dicionario.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Identificadores.h"
#include "Repositorio/core/Mensagens.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/custom/FrameCamposAgregados.h"
#include "Repositorio/custom/LibCamposAgregados.h"
#include "Repositorio/custom/ProcedimentosDaEntidade.h"
#include "Repositorio/custom/TabelaAgregada.h"
#include "Repositorio/forms/controles/MemoEdit.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/ui/MdiHost.h"
#include "platform/ui/Modal.h"
#include "platform/ui/ModalResult.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdlib>

namespace {
constexpr int TamanhoDosNomes = 30;

QString NomeOuVazio(const QString &texto)
{
    try {
        return NomeDeTabelaAgregada(texto);
    } catch (const std::exception &) {
        return QString();
    }
}

// What is shown once a typed text is made a name: a valid identifier stays as typed.
QString NomeDoTexto(const QString &texto)
{
    if (EhIdentificadorValido(texto) && texto.size() <= TamanhoDosNomes)
        return texto;
    return NomeOuVazio(texto);
}

// Puts `texto` in place of what is in `edit`, the caret back where it was and no change
// handler run for it.
void TrocarTexto(QLineEdit *edit, const QString &texto)
{
    const int posicao = edit->cursorPosition();
    const QSignalBlocker bloqueio(edit);
    edit->setText(texto);
    edit->setCursorPosition(std::min<int>(posicao, int(texto.size())));
}

// A master given by its TabAgr number stands for that table's name (none when not found).
QString NomeDoMestre(const QString &itemDe)
{
    bool numero = false;
    const int n = std::abs(itemDe.toInt(&numero));
    if (!numero || n < 1 || !ModuloDados)
        return itemDe;
    db::Dataset q(QStringLiteral("qryTabagr"));
    q.setConnection(&ModuloDados->Empresa);
    q.setLockType(db::LockType::ReadOnly);
    q.setSql(QStringLiteral("select Nome from TABAGR where Numero = :Numero"));
    q.paramByName(QStringLiteral("Numero")).setValue(n);
    q.open();
    return q.eof() ? QString() : q.field(0).asString().trimmed();
}

// A key column typed: a valid identifier of at most 30 characters; a case change alone stays.
void NormalizarChave(QLineEdit *edit)
{
    const QString texto = edit->text();
    const QString nome = NomeOuVazio(texto);
    if (!nome.isEmpty() && nome.compare(texto, Qt::CaseInsensitive) != 0)
        TrocarTexto(edit, nome);
}
}

TEdicaoTabagr::TEdicaoTabagr(QWidget *dono, const QString &nome, const QString &itemDe) : QDialog(dono)
{
    setObjectName(QStringLiteral("EdicaoTabagr"));
    setWindowTitle(QStringLiteral("Nova tabela"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    nomeInicial_ = nome;
    itemDe_ = NomeDoMestre(itemDe.trimmed());
    auto linha = [this](const char *objeto, int tamanho) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(objeto));
        e->setMaxLength(tamanho);
        return e;
    };
    edtNome = linha("edtNome", 30);
    edtNome->setText(nome);
    edtTitulo = linha("edtTitulo", 50);
    edtChave = linha("edtChave", 30);
    edtChave->setEnabled(false);
    edtDescricao = linha("edtDescricao", 500);
    cbxItemDe = new QComboBox(this);
    cbxItemDe->setObjectName(QStringLiteral("cbxItemDe"));
    cbxItemDe->addItem(QString());
    cbxItemDe->addItems(TLibCamposAgregados::MontarListaDeNomesDeTabela());
    // The master asked for is offered even when the list does not know it yet.
    if (!itemDe_.isEmpty() && cbxItemDe->findText(itemDe_, Qt::MatchFixedString) < 0)
        cbxItemDe->addItem(itemDe_);
    cbxItemDe->setCurrentText(itemDe_);
    edtChaveEstrangeira = linha("edtChaveEstrangeira", 30);
    edtItemModo = new QComboBox(this);
    edtItemModo->setObjectName(QStringLiteral("edtItemModo"));
    edtItemModo->addItems({QString(), QStringLiteral("1-n"), QStringLiteral("1-1")});
    if (!itemDe_.isEmpty())
        edtItemModo->setCurrentText(QStringLiteral("1-n"));

    formulario_ = new QFormLayout;
    formulario_->addRow(QStringLiteral("Nome"), edtNome);
    formulario_->addRow(QStringLiteral("Título"), edtTitulo);
    formulario_->addRow(QStringLiteral("Chave"), edtChave);
    formulario_->addRow(QStringLiteral("Descrição"), edtDescricao);
    formulario_->addRow(QStringLiteral("Item da tabela"), cbxItemDe);
    formulario_->addRow(QStringLiteral("Chave estrangeira"), edtChaveEstrangeira);
    formulario_->addRow(QStringLiteral("Modo"), edtItemModo);
    auto *botoes = new QDialogButtonBox(this);
    QPushButton *ok = botoes->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setDefault(true);
    btnAplicar = botoes->addButton(QStringLiteral("Aplicar"), QDialogButtonBox::ApplyRole);
    btnAplicar->setObjectName(QStringLiteral("btnAplicar"));
    botoes->addButton(QStringLiteral("Cancelar"), QDialogButtonBox::RejectRole);
    frmCampos = new TFrameCamposAgregados(this);
    frmCampos->Iniciar(QString(), true, QString());
    // The index link sits at the left of the fields' bottom line.
    lblIndices = new QLabel(QStringLiteral("<a href=\"#\" style=\"color: blue\">Definir índices</a>"), frmCampos->LinhaDeBaixo());
    lblIndices->setObjectName(QStringLiteral("lblIndices"));
    lblIndices->setCursor(Qt::PointingHandCursor);
    lblIndices->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    lblIndices->setToolTip(QStringLiteral("Um índice por linha: os campos separados por vírgula, e \"(único)\" para um índice único"));
    if (auto *baixo = qobject_cast<QHBoxLayout *>(frmCampos->LinhaDeBaixo()->layout()))
        baixo->insertWidget(0, lblIndices);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(formulario_);
    layout->addWidget(frmCampos, 1);
    layout->addWidget(botoes);
    resize(760, 560);
    connect(botoes, &QDialogButtonBox::accepted, this, [this] { Gravar(); });
    connect(btnAplicar, &QPushButton::clicked, this, [this] { Aplicar(); });
    connect(botoes, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(lblIndices, &QLabel::linkActivated, this,
            Protegido(this, QStringLiteral("TEdicaoTabagr::lblIndicesClick"), [this] { lblIndicesClick(); }));
    connect(edtNome, &QLineEdit::textChanged, this, &TEdicaoTabagr::edtNomeChange);
    connect(cbxItemDe, &QComboBox::currentTextChanged, this, &TEdicaoTabagr::cbxItemDeChange);
    // a dictionary table's key is the dictionary's, accents and all
    connect(edtChave, &QLineEdit::textChanged, this, [this] {
        if (!dicionario_)
            NormalizarChave(edtChave);
    });
    connect(edtChaveEstrangeira, &QLineEdit::textChanged, this, [this] {
        if (!dicionario_)
            NormalizarChave(edtChaveEstrangeira);
    });
    auto marcar = [this] {
        alterado_ = true;
        AtualizarControles();
    };
    for (QLineEdit *e : {edtTitulo, edtDescricao, edtChaveEstrangeira})
        connect(e, &QLineEdit::textChanged, this, marcar);
    connect(edtItemModo, &QComboBox::currentTextChanged, this, marcar);
    edtNomeChange();
    cbxItemDeChange();
    alterado_ = false;
    AtualizarControles();
    if (const TInfoTabelaDicionario *info = nome.trimmed().isEmpty() ? nullptr : ObterInfoTabela(nome.trimmed()))
        PrepararTabelaDoDicionario(*info);
    tituloInicial_ = edtTitulo->text();
}

void TEdicaoTabagr::PrepararTabelaDoDicionario(const TInfoTabelaDicionario &info)
{
    // A dictionary table given by the opener: only its customisation row, over the
    // dictionary's name, key and master; its indexes are the program's own.
    dicionario_ = true;
    nome_ = info.Nome;
    edtNome->setText(info.Nome);
    edtChave->setText(TLibCamposAgregados::ObterCampoChave(info.Nome));
    cbxItemDe->setCurrentText(TLibCamposAgregados::ObterTabelaMestre(info.Nome));
    edtChaveEstrangeira->clear();
    if (edtTitulo->text().isEmpty())
        edtTitulo->setText(info.Descricao);
    for (QWidget *w : std::initializer_list<QWidget *>{edtNome, cbxItemDe, edtChaveEstrangeira, edtItemModo})
        w->setEnabled(false);
    lblIndices->setVisible(false);
    // The table is there already: its fields can be added at once.
    frmCampos->Iniciar(info.Nome, true, edtDescricao->text());
    alterado_ = false;
    AtualizarControles();
}

TEdicaoTabagr::TEdicaoTabagr(QWidget *dono, const TTabelaAgregada &existente)
    : TEdicaoTabagr(dono, existente.Nome, existente.ItemDe)
{
    existente_ = true;
    nome_ = existente.Nome;
    itemDe_.clear();
    setWindowTitle(QStringLiteral("Tabela: Edição"));
    edtTitulo->setText(existente.Titulo);
    edtDescricao->setText(existente.Descricao);
    edtChaveEstrangeira->setText(existente.ItemChave);
    edtItemModo->setCurrentText(existente.ItemModo);
    indices_ = existente.Indices;
    frmCampos->Iniciar(existente.Nome, true, existente.Descricao);
    // Renaming or moving a table would leave its rows and procedures behind.
    for (QWidget *w : std::initializer_list<QWidget *>{edtNome, cbxItemDe, edtChaveEstrangeira, edtItemModo})
        w->setEnabled(false);
    alterado_ = false;
    AtualizarControles();
}

void TEdicaoTabagr::edtNomeChange()
{
    if (dicionario_)
        return;
    alterado_ = true;
    if (existente_) {
        AtualizarControles();
        return;
    }
    const QString texto = edtNome->text();
    if (const TInfoTabelaDicionario *info = ObterInfoTabela(texto.trimmed())) {
        // A dictionary table keeps its name; its key and title come from the dictionary.
        const auto campos = CamposDaTabela(info);
        edtChave->setText(campos.empty() || !campos.front() ? QString() : campos.front()->Nome);
        edtTitulo->setText(info->Descricao);
        AtualizarControles();
        return;
    }
    const QString nome = NomeDoTexto(texto);
    if (!nome.isEmpty() && nome != texto)
        TrocarTexto(edtNome, nome);
    edtChave->setText(nome.isEmpty() ? QString() : ChaveDaTabelaAgregada(nome));
    if (!itemDe_.isEmpty())
        edtChaveEstrangeira->setText(nome.isEmpty() ? QString() : ChaveDeItemDaTabela(cbxItemDe->currentText().trimmed(), nome));
    AtualizarControles();
}

void TEdicaoTabagr::cbxItemDeChange()
{
    if (existente_)
        return;
    const QString mestre = cbxItemDe->currentText().trimmed();
    const bool item = !mestre.isEmpty();
    edtChaveEstrangeira->setEnabled(item);
    edtItemModo->setEnabled(item);
    const QString nome = NomeDoTexto(edtNome->text());
    QString modo;
    const QString chave = nome.isEmpty() ? QString() : TLibCamposAgregados::ObterChaveDeItem(nome, modo);
    if (!chave.isEmpty()) {
        edtChaveEstrangeira->setText(chave);
        edtItemModo->setCurrentText(modo);
    } else if (!item || nome.isEmpty()) {
        edtChaveEstrangeira->clear();
    } else {
        edtChaveEstrangeira->setText(ChaveDeItemDaTabela(mestre, nome));
    }
    // A table that is no item, and was not asked to be one, shows no item controls: the
    // fields take their place.
    const bool mostrarItens = item || !itemDe_.isEmpty();
    for (QWidget *w : std::initializer_list<QWidget *>{cbxItemDe, edtChaveEstrangeira, edtItemModo})
        formulario_->setRowVisible(w, mostrarItens);
    // The master asked for is fixed.
    if (!itemDe_.isEmpty())
        cbxItemDe->setEnabled(false);
}

bool TEdicaoTabagr::Modificado() const
{
    // A new row still under the name it was opened with counts as untouched unless it is
    // linked to a master or given index lines; a title typed counts, so OK never drops it.
    if (!existente_ && edtDescricao->text().trimmed().isEmpty() && edtNome->text().trimmed() == nomeInicial_.trimmed() &&
        edtTitulo->text().trimmed() == tituloInicial_.trimmed()) {
        auto preenchido = [](QWidget *w, const QString &texto) { return w->isEnabled() && !texto.trimmed().isEmpty(); };
        if (!preenchido(edtChaveEstrangeira, edtChaveEstrangeira->text()) && !preenchido(edtItemModo, edtItemModo->currentText()) &&
            !preenchido(cbxItemDe, cbxItemDe->currentText()) && indices_.trimmed().isEmpty())
            return false;
    }
    return alterado_;
}

void TEdicaoTabagr::AtualizarControles()
{
    const QString nome = edtNome->text().trimmed();
    btnAplicar->setEnabled(Modificado() && !nome.isEmpty());
    lblIndices->setEnabled(!nome.isEmpty() && !ObterInfoTabela(nome));
}

// The first refusal; the master's key and mode are refused by the store, with the name.
void TEdicaoTabagr::ValidarRegistro() const
{
    if (edtChave->text().trimmed().isEmpty())
        LevantarErro(QString::fromUtf8(MensagemSemChaveSerial));
}

bool TEdicaoTabagr::Salvar()
{
    try {
        VerificarAdministradorDasEntidades();
        ValidarRegistro();
        TAmpulheta ampulheta;
        TTabelaAgregada t;
        if (existente_) {
            t.Nome = nome_;
            t.Titulo = edtTitulo->text().trimmed();
            t.Descricao = edtDescricao->text().trimmed();
            t.Indices = indices_.trimmed();
            AlterarTabelaAgregada(t);
            gravado_ = true;
            return true;
        }
        if (dicionario_) {
            t.Nome = nome_;
            t.DoDicionario = true;
            t.Titulo = edtTitulo->text().trimmed();
            t.Descricao = edtDescricao->text().trimmed();
            numero_ = CriarTabelaAgregada(t);
            gravado_ = true;
            return true;
        }
        const QString texto = edtNome->text().trimmed();
        t.Nome = EhIdentificadorValido(texto) ? texto : NomeDeTabelaAgregada(texto);
        t.Titulo = edtTitulo->text().trimmed();
        t.Descricao = edtDescricao->text().trimmed();
        t.ItemDe = cbxItemDe->currentText().trimmed();
        if (!t.ItemDe.isEmpty()) {
            t.ItemChave = edtChaveEstrangeira->text().trimmed();
            t.ItemModo = edtItemModo->currentText();
        }
        t.Indices = indices_.trimmed();
        numero_ = CriarTabelaAgregada(t);
        nome_ = t.Nome;
        gravado_ = true;
    } catch (const EAbort &) {
        return false;
    } catch (const std::exception &e) {
        // Neither the table nor its row was made; what was typed stays on screen.
        MensagemErro(MensagemDaExcecao(e));
        return false;
    }
    return true;
}

bool TEdicaoTabagr::Gravar()
{
    // Nothing to store: the dialog closes as accepted, and nothing is written (an existing
    // table's indexes are not rebuilt, a dictionary table gets no row).
    if (!Modificado()) {
        accept();
        return true;
    }
    if (!Salvar())
        return false;
    accept();
    return true;
}

bool TEdicaoTabagr::Aplicar()
{
    const bool nova = !existente_;
    if (!Salvar())
        return false;
    aplicado_ = true;
    if (nova)
        PassarAExistente();
    alterado_ = false;
    AtualizarControles();
    return true;
}

// The table just made is edited from now on as an existing one.
void TEdicaoTabagr::PassarAExistente()
{
    existente_ = true;
    itemDe_.clear();
    setWindowTitle(QStringLiteral("Tabela: Edição"));
    {
        const QSignalBlocker bloqueio(edtNome);
        edtNome->setText(nome_);
    }
    {
        const QSignalBlocker bloqueio(cbxItemDe);
        const QString mestre = cbxItemDe->currentText();
        cbxItemDe->clear();
        cbxItemDe->addItem(QString());
        cbxItemDe->addItems(TLibCamposAgregados::MontarListaDeNomesDeTabela());
        cbxItemDe->setCurrentText(mestre);
    }
    for (QWidget *w : std::initializer_list<QWidget *>{edtNome, cbxItemDe, edtChaveEstrangeira, edtItemModo})
        w->setEnabled(false);
    frmCampos->Iniciar(nome_, true, edtDescricao->text().trimmed());
}

void TEdicaoTabagr::lblIndicesClick()
{
    TMemoEdit dialogo(this);
    dialogo.setObjectName(QStringLiteral("MemoIndices"));
    dialogo.setWindowTitle(QStringLiteral("Índices"));
    dialogo.resize(360, 180);
    dialogo.edt->setPlainText(indices_);
    // No line at all is an answer too: the table keeps only its key indexes.
    dialogo.btnOk->setEnabled(true);
    connect(dialogo.edt, &QPlainTextEdit::textChanged, &dialogo, [&dialogo] { dialogo.btnOk->setEnabled(true); });
    if (ui::runModal(&dialogo) != int(ui::ModalResult::Ok))
        return;
    const QString indices = dialogo.edt->toPlainText().trimmed();
    if (existente_) {
        // The indexes are rebuilt at once; a line the engine refuses keeps the old ones.
        VerificarAdministradorDasEntidades();
        TAmpulheta ampulheta;
        DefinirIndicesDaTabelaAgregada(nome_, indices);
        aplicado_ = true;
        gravado_ = true;
    } else {
        alterado_ = true;
    }
    indices_ = indices;
    AtualizarControles();
}

bool NovaTabelaAgregada(QString &nome, const QString &itemDe)
{
    VerificarAdministradorDasEntidades();
    TEdicaoTabagr janela(ui::mainWindow(), nome, itemDe);
    ui::runModal(&janela);
    // An OK that stored nothing leaves no table to report.
    if (!janela.Gravado())
        return false;
    nome = janela.Nome();
    return true;
}

bool EditarTabelaAgregadaExistente(const QString &nome)
{
    VerificarAdministradorDasEntidades();
    TEdicaoTabagr janela(ui::mainWindow(), LerTabelaAgregada(nome));
    // Fields stored from the grid, and what "Aplicar" stored, stay stored, the dialog cancelled or not.
    ui::runModal(&janela);
    return janela.Gravado() || janela.frmCampos->Alterado();
}

bool EditarTabelaDoDicionario(const QString &nome)
{
    VerificarAdministradorDasEntidades();
    if (TLibCamposAgregados::ObterNumeroDaTabela(nome) != 0)
        return EditarTabelaAgregadaExistente(nome);
    if (!ObterInfoTabela(nome.trimmed()))
        LevantarErro(QStringLiteral("A tabela '") + nome + QStringLiteral("' não é do dicionário de dados"));
    // Said before anything is typed: without a serial key its fields would have no row to hang on.
    if (TLibCamposAgregados::ObterCampoChave(nome.trimmed()).isEmpty())
        LevantarErro(QString::fromUtf8(MensagemSemChaveSerial));
    TEdicaoTabagr janela(ui::mainWindow(), nome.trimmed(), QString());
    ui::runModal(&janela);
    return janela.Gravado() || janela.frmCampos->Alterado();
}
