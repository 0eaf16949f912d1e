#include "Repositorio/forms/grade/EdicaoBaseDoItem.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/forms/controles/DBCheckBox.h"
#include "Repositorio/forms/controles/DBEdicao.h"
#include "Repositorio/forms/controles/DBEdicaoPesquisa.h"
#include "Repositorio/forms/controles/wwDBComboBox.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "Repositorio/forms/grade/GradeEdicao.h"
#include "Repositorio/forms/grade/RotinasGrade.h"
#include "platform/db/DataSource.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/ui/DatasetGrid.h"
#include "platform/ui/MdiHost.h"
#include "platform/ui/Modal.h"
#include "platform/ui/Ownership.h"
#include "platform/ui/WidgetEvents.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

const QList<TBotaoDoItem> &BotoesDaEdicaoDoItem()
{
    static const QList<TBotaoDoItem> botoes = {
        {"btnPrimeiro", "<<", "Ir para a primeira linha"},
        {"btnAnterior", "<", "Ir para a linha anterior"},
        {"btnProximo", ">", "Ir para a próxima linha"},
        {"btnUltimo", ">>", "Ir para a última linha"},
        {"btnNovo", "+", "Criar nova linha"},
        {"btnExcluir", "-", "Excluir linha"},
        {"btnCancelar", "x", "Cancelar alterações desta linha"},
        {"btnFechar", "Fechar", ""},
    };
    return botoes;
}

bool BotaoDoItemHabilitado(const QString &nome, const db::Dataset &dados)
{
    if (!dados.isActive())
        return nome == u"btnFechar";
    const bool vazio = dados.isEmpty();
    if (nome == u"btnPrimeiro" || nome == u"btnAnterior")
        return !vazio && !dados.bof() && dados.recNo() > 1;
    if (nome == u"btnProximo" || nome == u"btnUltimo")
        return !vazio && !dados.eof() && dados.recNo() < dados.recordCount();
    if (nome == u"btnExcluir")
        return !vazio;
    if (nome == u"btnCancelar")
        return dados.isEditing();
    return true;
}

namespace {

// The source and field a look-up, edit or combo box of a window is bound to; false for any
// other control.
bool LigacaoDoEditor(QObject *c, db::DataSource *&fonte, QString &campo)
{
    if (auto *p = qobject_cast<TDBEdicaoPesquisa *>(c)) {
        fonte = p->DataSource();
        campo = p->DataField();
    } else if (auto *e = qobject_cast<TDBEdicao *>(c)) {
        fonte = e->DataSource();
        campo = e->DataField();
    } else if (auto *b = qobject_cast<TwwDBComboBox *>(c)) {
        fonte = b->DataSource();
        campo = b->DataField();
    } else {
        return false;
    }
    return true;
}

// The window's own editor of a column: the control its grid lends the cell, else a look-up,
// edit or combo box of the grid's window bound to the grid's source and to the column's field
// (or to the key a look-up column shows).
QWidget *EditorDaJanela(const ui::DatasetGrid &grade, const db::Field &campo)
{
    db::DataSource *fonte = nullptr;
    QString ligado;
    if (QWidget *emprestado = ObterControleCampoGrade(grade, campo.fieldName()))
        if (LigacaoDoEditor(emprestado, fonte, ligado))
            return emprestado;
    const QString chave = campo.kind() == db::FieldKind::Lookup && !campo.keyFields.contains(u';') ? campo.keyFields.trimmed() : QString();
    QList<QObject *> componentes;
    if (QObject *dono = ui::owner(&grade))
        componentes = ui::ownedComponents(dono);
    if (QWidget *janela = grade.window())
        for (QWidget *filho : janela->findChildren<QWidget *>())
            componentes.append(filho);
    for (QObject *c : componentes) {
        if (c == &grade || !LigacaoDoEditor(c, fonte, ligado) || !fonte || fonte != grade.dataSource())
            continue;
        if (ligado.compare(campo.fieldName(), Qt::CaseInsensitive) == 0 || (!chave.isEmpty() && ligado.compare(chave, Qt::CaseInsensitive) == 0))
            return static_cast<QWidget *>(c);
    }
    return nullptr;
}

}

TEdicaoBaseDoItem::~TEdicaoBaseDoItem()
{
    // a window's editor never dies with the dialog, however it ends
    DevolverEmprestados();
}

TEdicaoBaseDoItem::TEdicaoBaseDoItem(QWidget *dono) : QDialog(dono)
{
    setObjectName(QStringLiteral("EdicaoBaseDoItem"));
    setWindowTitle(QStringLiteral("Item"));
    setWindowFlags((windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowSystemMenuHint) & ~Qt::WindowMinimizeButtonHint);
    edtDataInspector = new QScrollArea(this);
    edtDataInspector->setObjectName(QStringLiteral("edtDataInspector"));
    edtDataInspector->setWidgetResizable(true);
    auto *rodape = new QHBoxLayout;
    QPushButton **destinos[] = {&btnPrimeiro, &btnAnterior, &btnProximo, &btnUltimo, &btnNovo, &btnExcluir, &btnCancelar, &btnFechar};
    int i = 0;
    for (const TBotaoDoItem &b : BotoesDaEdicaoDoItem()) {
        auto *botao = new QPushButton(QString::fromUtf8(b.legenda), this);
        botao->setObjectName(QString::fromLatin1(b.nome));
        botao->setToolTip(QString::fromUtf8(b.dica));
        botao->setAutoDefault(false);
        if (i < 7) {
            QFont negrito = botao->font();
            negrito.setBold(true);
            botao->setFont(negrito);
            botao->setFocusPolicy(Qt::NoFocus);
        }
        *destinos[i++] = botao;
        if (botao == btnFechar)
            rodape->addStretch(1);
        rodape->addWidget(botao);
    }
    auto *raiz = new QVBoxLayout(this);
    raiz->addWidget(edtDataInspector, 1);
    raiz->addLayout(rodape);
    resize(460, 420);
    const auto ligar = [this](QPushButton *b, const char *nome, void (db::Dataset::*acao)()) {
        connect(b, &QPushButton::clicked, this, Protegido(this, QStringLiteral("TEdicaoBaseDoItem::") + QString::fromLatin1(nome), [this, acao] { Executar(acao); }));
    };
    ligar(btnPrimeiro, "btnPrimeiroClick", &db::Dataset::first);
    ligar(btnAnterior, "btnAnteriorClick", &db::Dataset::prior);
    ligar(btnProximo, "btnProximoClick", &db::Dataset::next);
    ligar(btnUltimo, "btnUltimoClick", &db::Dataset::last);
    ligar(btnNovo, "btnNovoClick", &db::Dataset::append);
    ligar(btnExcluir, "btnExcluirClick", &db::Dataset::remove);
    ligar(btnCancelar, "btnCancelarClick", &db::Dataset::cancel);
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::reject);
}

db::Dataset *TEdicaoBaseDoItem::Dados() const
{
    return grade_ ? grade_->dataset() : nullptr;
}

void TEdicaoBaseDoItem::Executar(void (db::Dataset::*acao)())
{
    if (db::Dataset *d = Dados())
        (d->*acao)();
    AtualizarBotoes();
}

void TEdicaoBaseDoItem::AssociarGrade(ui::DatasetGrid &grade)
{
    DevolverEmprestados();
    grade_ = &grade;
    linhas_.clear();
    // an editor lent to the grid's cell goes back to its window before the dialog takes it
    if (auto *emEdicao = qobject_cast<TGradeEdicao *>(&grade))
        emEdicao->FecharEditor();
    auto *conteudo = new QWidget(edtDataInspector);
    auto *f = new QFormLayout(conteudo);
    f->setLabelAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    db::DataSource *fonte = grade.dataSource();
    db::Dataset *dados = grade.dataset();
    QStringList colunas = grade.selected();
    if (colunas.isEmpty() && dados)
        for (int i = 0; i < dados->fieldCount(); ++i)
            if (dados->field(i).visible())
                colunas << dados->field(i).fieldName() + QStringLiteral("\t10\t") + dados->field(i).displayLabel();
    for (const QString &entrada : colunas) {
        QString campo, titulo, resto;
        int largura = 0;
        QChar somenteLeitura;
        DecomporCampoSelecionado(entrada, campo, largura, titulo, somenteLeitura, resto);
        if (dados && !dados->findField(campo))
            continue;
        titulo.replace(u'~', u' ');
        // a check box column of the grid stays a check box here
        QStringList marcas;
        for (const QString &tipo : grade.controlType()) {
            const QStringList partes = tipo.split(u';');
            if (partes.size() >= 2 && partes[0].compare(campo, Qt::CaseInsensitive) == 0 && partes[1] == u"CheckBox")
                marcas = partes.mid(2);
        }
        QWidget *controle = nullptr;
        QWidget *daJanela = dados ? EditorDaJanela(grade, *dados->findField(campo)) : nullptr;
        const bool jaEmprestado = std::any_of(emprestados_.cbegin(), emprestados_.cend(), [daJanela](const auto &e) { return e.first == daJanela; });
        if (daJanela && !jaEmprestado && daJanela->window() != this) {
            // the window's own editor serves the line while the dialog is open: a look-up
            // column is chosen from its list
            emprestados_.append({daJanela, {daJanela->parentWidget(), daJanela->geometry(), daJanela->isVisibleTo(daJanela->parentWidget())}});
            daJanela->setParent(conteudo);
            daJanela->show();
            controle = daJanela;
        } else if (marcas.size() == 2) {
            auto *c = new TDBCheckBox(conteudo);
            c->ValueChecked = marcas[0];
            c->ValueUnchecked = marcas[1];
            c->DefinirDataSource(fonte);
            c->DefinirDataField(campo);
            controle = c;
        } else {
            auto *e = new TDBEdicao(conteudo, QStringLiteral("edt") + campo, fonte, campo);
            if (somenteLeitura == u'S')
                e->DefinirSomenteLeitura(true);
            controle = e;
        }
        if (controle != daJanela)
            controle->setObjectName(QStringLiteral("edt") + campo);
        auto *rotulo = new QLabel(titulo, conteudo);
        rotulo->setMinimumWidth(100);
        rotulo->setBuddy(controle);
        f->addRow(rotulo, controle);
        linhas_.append({titulo, controle});
    }
    edtDataInspector->setWidget(conteudo);
    AtualizarBotoes();
}

void TEdicaoBaseDoItem::DevolverEmprestados()
{
    for (const auto &[controle, origem] : std::as_const(emprestados_)) {
        if (!controle)
            continue;
        controle->hide();
        controle->setParent(origem.pai);
        controle->setGeometry(origem.geometria);
        controle->setVisible(origem.visivel);
    }
    emprestados_.clear();
}

void TEdicaoBaseDoItem::DevolverControles()
{
    // the window's editors go back where they were; the grid shows again what the lines wrote
    DevolverEmprestados();
    if (grade_) {
        grade_->viewport()->update();
        grade_->setFocus();
    }
}

void TEdicaoBaseDoItem::AtualizarBotoes()
{
    const db::Dataset *d = Dados();
    for (QPushButton *b : findChildren<QPushButton *>())
        b->setEnabled(d ? BotaoDoItemHabilitado(b->objectName(), *d) : b == btnFechar);
}

QStringList TEdicaoBaseDoItem::Legendas() const
{
    QStringList l;
    for (const auto &[titulo, controle] : linhas_)
        l << titulo;
    return l;
}

QWidget *TEdicaoBaseDoItem::ControleDaLinha(int linha) const
{
    return linha >= 0 && linha < linhas_.size() ? linhas_[linha].second : nullptr;
}

void TEdicaoBaseDoItem::keyPressEvent(QKeyEvent *evento)
{
    if (evento->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    if ((evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) && !linhas_.isEmpty()) {
        ExecutarProtegido(this, QStringLiteral("TEdicaoBaseDoItem::FormKeyDown"), [this] {
            if (linhas_.last().second->hasFocus() && Dados()) {
                db::Dataset &d = *Dados();
                // the last line goes on to the next row, a new one past the end
                d.next();
                if (d.eof())
                    d.append();
                linhas_.first().second->setFocus();
                AtualizarBotoes();
            } else {
                focusNextChild();
            }
        });
        evento->accept();
        return;
    }
    QDialog::keyPressEvent(evento);
}

void EditarItemDaGrade(ui::DatasetGrid &grade)
{
    // a grid over no rows has no row to edit
    if (!grade.dataset())
        throw EErro(QStringLiteral("A edição de itens do grid não está disponível nesta instalação."));
    // the grid's exit would post its row while the focus is in the dialog
    auto &saida = ui::events(&grade).onExit;
    const auto anterior = saida.handler();
    saida.clear();
    try {
        TEdicaoBaseDoItem janela(ui::mainWindow());
        janela.AssociarGrade(grade);
        ui::runModal(&janela);
        janela.DevolverControles();
    } catch (...) {
        saida.set(anterior);
        throw;
    }
    saida.set(anterior);
}
