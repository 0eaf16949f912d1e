#include "mainwindow/servicos/HistoricoExpressao.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarExcecao.h"
#include "Repositorio/forms/janela/BotoesDoDialogo.h"
#include "Repositorio/script/Compilador.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/ui/Modal.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

const QString kTipoNumerico = QString::fromUtf8("Numérica");

// A macro stands for text put into the expression, and its "$" name is no name the evaluator
// reads: where it stands outside quotes the check puts its sample text in its place.
QString TrocarMacroDoHistorico(const QString &texto, const QString &macro, const QString &amostra)
{
    QString saida;
    bool entreAspas = false;
    for (qsizetype i = 0; i < texto.size();) {
        const QChar c = texto[i];
        if (c == u'\'') {
            entreAspas = !entreAspas;
        } else if (!entreAspas && texto.mid(i, macro.size()).compare(macro, Qt::CaseInsensitive) == 0) {
            const qsizetype fim = i + macro.size();
            if (fim >= texto.size() || !(texto[fim].isLetterOrNumber() || texto[fim] == u'_')) {
                saida += u'\'' + amostra + u'\'';
                i = fim;
                continue;
            }
        }
        saida += c;
        ++i;
    }
    return saida;
}

}

const TVariaveisDeExpressao &THistoricoExpressao::Variaveis()
{
    static const TVariaveisDeExpressao lista = [] {
        const char *linhas[][3] = {
            {"Documento", "Código do documento", "Caracter"},
            {"Número", "Número do documento", "Numérica"},
            {"Série", "Série do documento", "Caracter"},
            {"Histórico", "Histórico do documento", "Caracter"},
            {"NúmeroCadastro", "Número do cadastro", "Numérica"},
            {"NomeCadastro", "Nome do cadastro", "Caracter"},
            {"ValorPago", "Valor pago", "Numérica"},
            {"$Cheque", "Número do cheque", "Macro"},
            {"$Favorecido", "Favorecido", "Macro"},
            {"NomeBanco", "Nome do banco", "Caracter"},
        };
        TVariaveisDeExpressao v;
        for (const auto &l : linhas)
            v.append({QString::fromUtf8(l[0]), QString::fromUtf8(l[1]), QString::fromUtf8(l[2])});
        return v;
    }();
    return lista;
}

THistoricoExpressao::THistoricoExpressao(QWidget *dono) : QDialog(dono)
{
    setObjectName(QStringLiteral("HistoricoExpressao"));
    auto *l = new QVBoxLayout(this);
    edtHistorico = new QLineEdit(this);
    edtHistorico->setObjectName(QStringLiteral("edtHistorico"));
    l->addWidget(edtHistorico);
    lblPadrao = new QLabel(QString::fromUtf8("Buscar expressão &padrão para este histórico (Clique aqui ou tecle F2)"), this);
    lblPadrao->setObjectName(QStringLiteral("lblPadrao"));
    lblPadrao->setBuddy(edtHistorico);
    lblPadrao->setWordWrap(true);
    lblPadrao->setCursor(Qt::PointingHandCursor);
    lblPadrao->setStyleSheet(QStringLiteral("color: blue; text-decoration: underline;"));
    lblPadrao->installEventFilter(this);
    l->addWidget(lblPadrao);
    auto *f2 = new QShortcut(QKeySequence(Qt::Key_F2), this);
    connect(f2, &QShortcut::activated, this, [this] { lblPadraoClick(); });

    auto *lblVariaveis = new QLabel(QString::fromUtf8("Variáveis disponíveis"), this);
    lblVariaveis->setObjectName(QStringLiteral("lblVariaveis"));
    l->addWidget(lblVariaveis);
    lvwVariaveis = new QTreeWidget(this);
    lvwVariaveis->setObjectName(QStringLiteral("lvwVariaveis"));
    lvwVariaveis->setRootIsDecorated(false);
    lvwVariaveis->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvwVariaveis->setHeaderLabels({QStringLiteral("Nome"), QString::fromUtf8("Descrição"), QStringLiteral("Tipo")});
    for (const TVariavelDeExpressao &v : Variaveis())
        new QTreeWidgetItem(lvwVariaveis, {v.nome, v.descricao, v.tipo});
    lvwVariaveis->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    l->addWidget(lvwVariaveis, 1);

    const TBotoesOKCancelar botoes = MontarBotoesOKCancelar(this, l);
    btnOK = botoes.OK;
    btnCancelar = botoes.Cancelar;
    connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
    resize(520, 360);
}

void THistoricoExpressao::DefinirCampo(db::Field *campo, const QString &tabela)
{
    campo_ = campo;
    tabela_ = tabela;
    edtHistorico->setText(campo ? campo->asString() : QString());
}

QString THistoricoExpressao::ExpressaoDoPadrao(const QString &padrao)
{
    return padrao.mid(2, padrao.size() - 4).replace(QStringLiteral("''"), QStringLiteral("'"));
}

void THistoricoExpressao::lblPadraoClick()
{
    try {
        if (!campo_ || !ModuloDados)
            return;
        edtHistorico->setText(ExpressaoDoPadrao(ModuloDados->ObterValorPadraoColuna(tabela_, campo_->fieldName())));
    } catch (const std::exception &e) {
        MostrarExcecaoPadrao(e);
    }
}

void THistoricoExpressao::ValidarHistorico(const QString &texto)
{
    if (texto.isEmpty())
        return;
    QString copia = texto;
    if (!copia.startsWith(u'['))
        copia.prepend(u'[');
    if (!copia.endsWith(u']'))
        copia.append(u']');
    TCompilador compilador;
    for (const TVariavelDeExpressao &v : Variaveis()) {
        const QString amostra = QStringLiteral("X");
        if (v.nome.startsWith(u'$'))
            copia = TrocarMacroDoHistorico(copia, v.nome, amostra);
        else
            compilador.DefinirVariavel(v.nome, v.tipo == kTipoNumerico ? QVariant(1.0) : QVariant(amostra));
    }
    const QVariant resultado = compilador.Calcular(copia);
    if (CodigoDoTipoVariant(resultado) != CodigoDoTipoVariant(QVariant(QString())))
        throw EErro(QString::fromUtf8("Expressão não é válida"));
}

void THistoricoExpressao::btnOKClick()
{
    try {
        ValidarHistorico(edtHistorico->text());
        if (campo_) {
            campo_->dataset().edit();
            campo_->setAsString(edtHistorico->text());
        }
    } catch (const std::exception &e) {
        MostrarExcecaoPadrao(e);
        return;
    }
    done(int(ui::ModalResult::Ok));
    ui::setModalResult(this, int(ui::ModalResult::Ok));
}

bool THistoricoExpressao::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == lblPadrao && evento->type() == QEvent::MouseButtonRelease) {
        lblPadraoClick();
        return true;
    }
    return QDialog::eventFilter(objeto, evento);
}

bool EditarHistoricoExpressao(db::Field &campo, const QString &titulo, const QString &tabela, QWidget *dono)
{
    THistoricoExpressao dialogo(dono);
    dialogo.setWindowTitle(titulo);
    dialogo.DefinirCampo(&campo, tabela);
    return ui::runModal(&dialogo) == int(ui::ModalResult::Ok);
}
