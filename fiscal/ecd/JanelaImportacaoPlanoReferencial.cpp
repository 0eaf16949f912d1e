/*
 * Lets the user describe a delimited text file and imports it as the referential chart of
 * accounts, for ECD or for FCONT. The controls hold the whole state; Opcoes copies them into the
 * structure that ImportarPlanoDeContasReferencial receives. The import runs from the button while
 * the window is still open, so after an error the user can correct the fields and try again.
 */
#include "fiscal/ecd/JanelaImportacaoPlanoReferencial.h"

#include "fiscal/DialogosDeArquivo.h"

#include "Repositorio/core/Mensagens.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "platform/ui/MdiHost.h"

#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace fiscal::ecd {

namespace {

// A form's row whose label names its control, so the label finds it.
void RotuladaNaImportacao(QFormLayout *formulario, const QString &texto, QWidget *controle)
{
    // The label gets the same parent as its control, so a control should be created inside its
    // group box before it is passed here.
    auto *rotulo = new QLabel(texto, controle->parentWidget());
    rotulo->setBuddy(controle);
    formulario->addRow(rotulo, controle);
}

}

TImportacaoPlanoDeContasReferencial::TImportacaoPlanoDeContasReferencial(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TJanela(dono, false, std::move(solicitante))
{
    setObjectName(QStringLiteral("ImportacaoPlanoDeContasReferencial"));
    setWindowTitle(QString::fromUtf8("Importação de plano de contas referêncial"));
    auto *coluna = new QVBoxLayout(this);

    auto *arquivo = new QGroupBox(QStringLiteral("Nome do arquivo a ser importado"), this);
    auto *la = new QHBoxLayout(arquivo);
    edtArquivo = new QLineEdit(arquivo);
    edtArquivo->setObjectName(QStringLiteral("edtArquivo"));
    auto *procurar = new QPushButton(QStringLiteral("..."), arquivo);
    procurar->setObjectName(QStringLiteral("btnProcurar"));
    procurar->setMaximumWidth(30);
    la->addWidget(edtArquivo, 1);
    la->addWidget(procurar);
    coluna->addWidget(arquivo);
    connect(procurar, &QPushButton::clicked, this, [this] {
        // The search starts from the path already typed. Cancelling returns an empty name, and the
        // test below then keeps that path.
        const QString nome = QFileDialog::getOpenFileName(this, windowTitle(), edtArquivo->text(), QString(), nullptr, QFileDialog::DontUseNativeDialog);
        if (!nome.isEmpty())
            edtArquivo->setText(nome);
    });

    auto *rotulo = new QLabel(QString::fromUtf8("Caracter usado como separador de campos (caso não informado será adotado: '|' ):"), this);
    rotulo->setWordWrap(true);
    edtDelimitador = new QLineEdit(this);
    edtDelimitador->setObjectName(QStringLiteral("edtDelimitador"));
    // The separator is a single character at most. When left empty it reaches the import as an
    // empty text; the "|" named in the label is not filled in by this window.
    edtDelimitador->setMaxLength(1);
    rotulo->setBuddy(edtDelimitador);
    coluna->addWidget(rotulo);
    coluna->addWidget(edtDelimitador);

    auto *posicoes = new QGroupBox(QStringLiteral("Posição dos campos no arquivo (Iniciando em zero)"), this);
    auto *fp = new QFormLayout(posicoes);
    // The pointer comes in by reference, so each call below both creates the spin box and stores
    // it in its member. The range of 0 to 10 counts from zero and so covers the first eleven
    // fields of a line.
    const auto posicao = [&](QSpinBox *&s, const char *nome, const QString &texto, int valor) {
        s = new QSpinBox(posicoes);
        s->setObjectName(QString::fromLatin1(nome));
        s->setRange(0, 10);
        s->setValue(valor);
        RotuladaNaImportacao(fp, texto, s);
    };
    posicao(edtConta, "edtConta", QStringLiteral("Conta: "), 0);
    posicao(edtDescricao, "edtDescricao", QString::fromUtf8("Descrição: "), 1);
    posicao(edtIniValidade, "edtIniValidade", QStringLiteral("Inicio da validade: "), 2);
    posicao(edtFimValidade, "edtFimValidade", QStringLiteral("Final da validade: "), 3);
    // The default jumps from 3 to 5, so position 4 belongs to none of the five fields. For a line
    // "a|b|c|d|e|f" the defaults point to a, b, c, d and f, and pass over e.
    posicao(edtTipo, "edtTipo", QStringLiteral("Tipo: "), 5);
    coluna->addWidget(posicoes);

    auto *importar = new QGroupBox(QStringLiteral("Importar"), this);
    auto *li = new QHBoxLayout(importar);
    rdbECD = new QRadioButton(QStringLiteral("ECD"), importar);
    rdbECD->setObjectName(QStringLiteral("rdbECD"));
    // The two radio buttons share a parent, so Qt keeps them exclusive: checking one clears the
    // other. Starting with ECD checked means there is a chart chosen from the outset.
    rdbECD->setChecked(true);
    rdbFCONT = new QRadioButton(QStringLiteral("FCONT"), importar);
    rdbFCONT->setObjectName(QStringLiteral("rdbFCONT"));
    li->addWidget(rdbECD);
    li->addWidget(rdbFCONT);
    li->addStretch(1);
    coluna->addWidget(importar);

    std::tie(btnImportar, btnCancelar) = BotoesDaJanela(this, coluna, QStringLiteral("Importar"), QStringLiteral("btnImportar"), QStringLiteral("btnCancelar"));
    // The click goes through ExecutarProtegido, so an exception from the import is dealt with
    // there and does not escape into Qt's event loop, which is not made to carry exceptions.
    connect(btnImportar, &QPushButton::clicked, this, [this] { ExecutarProtegido(this, QStringLiteral("btnImportarClick"), [this] { btnImportarClick(); }); });
    connect(btnCancelar, &QPushButton::clicked, this, &QWidget::close);
    InicializarCustomizacao();
}

TOpcoesPlanoReferencial TImportacaoPlanoDeContasReferencial::Opcoes() const
{
    TOpcoesPlanoReferencial o;
    o.Arquivo = edtArquivo->text();
    o.Separador = edtDelimitador->text();
    o.Conta = edtConta->value();
    o.Descricao = edtDescricao->value();
    o.IniValidade = edtIniValidade->value();
    o.FimValidade = edtFimValidade->value();
    o.Tipo = edtTipo->value();
    // Only rdbFCONT is tested, and anything else means ECD.
    o.Plano = rdbFCONT->isChecked() ? TPlanoReferencial::FCONT : TPlanoReferencial::ECD;
    return o;
}

// The import reports failure by throwing, as nothing it returns is looked at here. An exception
// skips both the success message and close(), which is why the two must stay after the call.
void TImportacaoPlanoDeContasReferencial::btnImportarClick()
{
    ImportarPlanoDeContasReferencial(ModuloDados->Empresa, Opcoes());
    MensagemAdvertencia(QString::fromUtf8("Plano de contas referencial importado com sucesso."));
    close();
}

void AbrirImportacaoPlanoDeContasReferencial(std::unique_ptr<TSolicitante> solicitante)
{
    // Created with new because the window has to outlive this function. There is no modal result
    // to wait for, since the button itself starts the import.
    MostrarForm(new TImportacaoPlanoDeContasReferencial(ui::mainWindow(), std::move(solicitante)));
}

}
