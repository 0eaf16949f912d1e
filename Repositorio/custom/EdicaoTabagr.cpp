#include "Repositorio/custom/EdicaoTabagr.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Dicionario.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Mensagens.h"
#include "Repositorio/custom/FrameCamposAgregados.h"
#include "Repositorio/custom/LibCamposAgregados.h"
#include "Repositorio/custom/ProcedimentosDaEntidade.h"
#include "Repositorio/custom/TabelaAgregada.h"
#include "platform/ui/MdiHost.h"
#include "platform/ui/Modal.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
QString NomeOuVazio(const QString &texto)
{
    try {
        return NomeDeTabelaAgregada(texto);
    } catch (const std::exception &) {
        return QString();
    }
}
}

TEdicaoTabagr::TEdicaoTabagr(QWidget *dono, const QString &nome, const QString &itemDe) : QDialog(dono)
{
    setObjectName(QStringLiteral("EdicaoTabagr"));
    setWindowTitle(QStringLiteral("Nova tabela"));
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
    cbxItemDe->setCurrentText(itemDe);
    edtChaveEstrangeira = linha("edtChaveEstrangeira", 30);
    edtItemModo = new QComboBox(this);
    edtItemModo->setObjectName(QStringLiteral("edtItemModo"));
    edtItemModo->addItems({QString(), QStringLiteral("1-n"), QStringLiteral("1-1")});
    if (!itemDe.isEmpty())
        edtItemModo->setCurrentText(QStringLiteral("1-n"));
    edtIndices = new QPlainTextEdit(this);
    edtIndices->setObjectName(QStringLiteral("edtIndices"));
    edtIndices->setToolTip(QStringLiteral("Um índice por linha: os campos separados por vírgula, e \"(único)\" para um índice único"));

    auto *formulario = new QFormLayout;
    formulario->addRow(QStringLiteral("Nome"), edtNome);
    formulario->addRow(QStringLiteral("Título"), edtTitulo);
    formulario->addRow(QStringLiteral("Chave"), edtChave);
    formulario->addRow(QStringLiteral("Descrição"), edtDescricao);
    formulario->addRow(QStringLiteral("Item da tabela"), cbxItemDe);
    formulario->addRow(QStringLiteral("Chave estrangeira"), edtChaveEstrangeira);
    formulario->addRow(QStringLiteral("Modo"), edtItemModo);
    formulario->addRow(QStringLiteral("Índices"), edtIndices);
    auto *botoes = new QDialogButtonBox(this);
    QPushButton *ok = botoes->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setDefault(true);
    botoes->addButton(QStringLiteral("Cancelar"), QDialogButtonBox::RejectRole);
    frmCampos = new TFrameCamposAgregados(this);
    frmCampos->Iniciar(QString(), true, QString());
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(formulario);
    layout->addWidget(frmCampos, 1);
    layout->addWidget(botoes);
    resize(760, 560);
    connect(botoes, &QDialogButtonBox::accepted, this, [this] { Gravar(); });
    connect(botoes, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(edtNome, &QLineEdit::textChanged, this, &TEdicaoTabagr::AtualizarChaves);
    connect(cbxItemDe, &QComboBox::currentTextChanged, this, &TEdicaoTabagr::AtualizarChaves);
    AtualizarChaves();
    if (const TInfoTabelaDicionario *info = nome.trimmed().isEmpty() ? nullptr : ObterInfoTabela(nome.trimmed()))
        PrepararTabelaDoDicionario(*info);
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
    if (auto *formulario = findChild<QFormLayout *>())
        formulario->setRowVisible(edtIndices, false);
    // The table is there already: its fields can be added at once.
    frmCampos->Iniciar(info.Nome, true, edtDescricao->text());
}

TEdicaoTabagr::TEdicaoTabagr(QWidget *dono, const TTabelaAgregada &existente)
    : TEdicaoTabagr(dono, existente.Nome, existente.ItemDe)
{
    existente_ = true;
    nome_ = existente.Nome;
    setWindowTitle(QStringLiteral("Tabela: Edição"));
    edtTitulo->setText(existente.Titulo);
    edtDescricao->setText(existente.Descricao);
    edtChaveEstrangeira->setText(existente.ItemChave);
    edtItemModo->setCurrentText(existente.ItemModo);
    edtIndices->setPlainText(existente.Indices);
    frmCampos->Iniciar(existente.Nome, true, existente.Descricao);
    // Renaming or moving a table would leave its rows and procedures behind.
    for (QWidget *w : std::initializer_list<QWidget *>{edtNome, cbxItemDe, edtChaveEstrangeira, edtItemModo})
        w->setEnabled(false);
}

void TEdicaoTabagr::AtualizarChaves()
{
    if (dicionario_)
        return;
    const QString nome = NomeOuVazio(edtNome->text());
    edtChave->setText(nome.isEmpty() ? QString() : ChaveDaTabelaAgregada(nome));
    if (existente_)
        return;
    const QString mestre = cbxItemDe->currentText().trimmed();
    const bool item = !mestre.isEmpty();
    edtChaveEstrangeira->setEnabled(item);
    edtItemModo->setEnabled(item);
    if (edtChaveEstrangeira->text() == chaveEstrangeiraDerivada_) {
        chaveEstrangeiraDerivada_ = item && !nome.isEmpty() ? ChaveDeItemDaTabela(mestre, nome) : QString();
        edtChaveEstrangeira->setText(chaveEstrangeiraDerivada_);
    }
}

bool TEdicaoTabagr::Gravar()
{
    try {
        VerificarAdministradorDasEntidades();
        TAmpulheta ampulheta;
        TTabelaAgregada t;
        if (existente_) {
            t.Nome = nome_;
            t.Titulo = edtTitulo->text().trimmed();
            t.Descricao = edtDescricao->text().trimmed();
            t.Indices = edtIndices->toPlainText().trimmed();
            AlterarTabelaAgregada(t);
            accept();
            return true;
        }
        if (dicionario_) {
            t.Nome = nome_;
            t.DoDicionario = true;
            t.Titulo = edtTitulo->text().trimmed();
            t.Descricao = edtDescricao->text().trimmed();
            numero_ = CriarTabelaAgregada(t);
            accept();
            return true;
        }
        t.Nome = NomeDeTabelaAgregada(edtNome->text());
        t.Titulo = edtTitulo->text().trimmed();
        t.Descricao = edtDescricao->text().trimmed();
        t.ItemDe = cbxItemDe->currentText().trimmed();
        if (!t.ItemDe.isEmpty()) {
            t.ItemChave = edtChaveEstrangeira->text().trimmed();
            t.ItemModo = edtItemModo->currentText();
        }
        t.Indices = edtIndices->toPlainText().trimmed();
        numero_ = CriarTabelaAgregada(t);
        nome_ = t.Nome;
    } catch (const EAbort &) {
        return false;
    } catch (const std::exception &e) {
        // Neither the table nor its row was made; what was typed stays on screen.
        MensagemErro(MensagemDaExcecao(e));
        return false;
    }
    accept();
    return true;
}

bool NovaTabelaAgregada(QString &nome, const QString &itemDe)
{
    VerificarAdministradorDasEntidades();
    TEdicaoTabagr janela(ui::mainWindow(), nome, itemDe);
    if (ui::runModal(&janela) != QDialog::Accepted || janela.Numero() == 0)
        return false;
    nome = janela.Nome();
    return true;
}

bool EditarTabelaAgregadaExistente(const QString &nome)
{
    VerificarAdministradorDasEntidades();
    TEdicaoTabagr janela(ui::mainWindow(), LerTabelaAgregada(nome));
    // Fields stored from the grid stay stored, the dialog cancelled or not.
    return ui::runModal(&janela) == QDialog::Accepted || janela.frmCampos->Alterado();
}

bool EditarTabelaDoDicionario(const QString &nome)
{
    VerificarAdministradorDasEntidades();
    if (TLibCamposAgregados::ObterNumeroDaTabela(nome) != 0)
        return EditarTabelaAgregadaExistente(nome);
    if (!ObterInfoTabela(nome.trimmed()))
        LevantarErro(QStringLiteral("A tabela '") + nome + QStringLiteral("' não é do dicionário de dados"));
    TEdicaoTabagr janela(ui::mainWindow(), nome.trimmed(), QString());
    return ui::runModal(&janela) == QDialog::Accepted || janela.frmCampos->Alterado();
}
