#include "Cb/Contabilizacao.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/MostrarExcecao.h"
#include "Repositorio/forms/janela/BotoesDoDialogo.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/ui/Modal.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
const QString kMascara = QStringLiteral("Substituir as interrogações");
const QString kTipoDasVariaveis = QStringLiteral("Caracter");
}

TContabilizacao::TContabilizacao(QWidget *dono) : QDialog(dono)
{
    setObjectName(QStringLiteral("Contabilizacao"));
    setWindowTitle(QStringLiteral("Contabilização"));
    auto *l = new QVBoxLayout(this);
    auto *opcoes = new QGridLayout;
    auto *grupo = new QButtonGroup(this);
    auto linha = [&](QRadioButton *&botao, QLineEdit *&edicao, const QString &texto, const QString &nome, int i) {
        botao = new QRadioButton(texto, this);
        botao->setObjectName(QStringLiteral("rbt") + nome);
        edicao = new QLineEdit(this);
        edicao->setObjectName(QStringLiteral("edt") + nome);
        grupo->addButton(botao, i);
        opcoes->addWidget(botao, i * 2, 0);
        opcoes->addWidget(edicao, i * 2 + 1, 0);
        // Typing in an option's edit chooses that option.
        connect(edicao, &QLineEdit::textEdited, botao, [botao] {
            if (botao->isEnabled())
                botao->setChecked(true);
        });
    };
    linha(rbtConta, edtConta, QStringLiteral("Conta"), QStringLiteral("Conta"), opConta);
    linha(rbtMascara, edtMascara, kMascara, QStringLiteral("Mascara"), opMascara);
    linha(rbtExpressao, edtExpressao, QStringLiteral("Expressão"), QStringLiteral("Expressao"), opExpressao);
    rbtConta->setChecked(true);
    l->addLayout(opcoes);
    lblVariaveis = new QLabel(QStringLiteral("Variáveis disponíveis"), this);
    lblVariaveis->setObjectName(QStringLiteral("lblVariaveis"));
    l->addWidget(lblVariaveis);
    lvwVariaveis = new QTreeWidget(this);
    lvwVariaveis->setObjectName(QStringLiteral("lvwVariaveis"));
    lvwVariaveis->setRootIsDecorated(false);
    lvwVariaveis->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvwVariaveis->setHeaderLabels({QStringLiteral("Nome"), QStringLiteral("Descrição")});
    lvwVariaveis->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    l->addWidget(lvwVariaveis, 1);
    const TBotoesOKCancelar botoes = MontarBotoesOKCancelar(this, l);
    btnOK = botoes.OK;
    btnCancelar = botoes.Cancelar;
    connect(btnOK, &QPushButton::clicked, this, [this] {
        done(int(ui::ModalResult::Ok));
        ui::setModalResult(this, int(ui::ModalResult::Ok));
    });
    resize(460, 340);
}

TContabilizacao::TOpcao TContabilizacao::ClassificarRegra(const QString &regra)
{
    const QString r = regra.trimmed();
    if (r.startsWith(u'[') && r.endsWith(u']'))
        return opExpressao;
    if (r.contains(u'?'))
        return opMascara;
    return opConta;
}

void TContabilizacao::CarregarRegra(db::Field *campo)
{
    campo_ = campo;
    const QString regra = campo ? campo->asString().trimmed() : QString();
    edtConta->clear();
    edtMascara->clear();
    edtExpressao->clear();
    switch (ClassificarRegra(regra)) {
    case opExpressao:
        edtExpressao->setText(regra.mid(1, regra.size() - 2));
        rbtExpressao->setChecked(true);
        break;
    case opMascara:
        edtMascara->setText(regra);
        rbtMascara->setChecked(true);
        break;
    default:
        edtConta->setText(regra);
        rbtConta->setChecked(true);
        break;
    }
}

void TContabilizacao::DefinirTextoMascara(const QString &texto)
{
    rbtMascara->setText(kMascara + u' ' + texto);
}

void TContabilizacao::DesabilitarOpcao(int opcao)
{
    QRadioButton *botoes[] = {rbtConta, rbtMascara, rbtExpressao};
    QLineEdit *edicoes[] = {edtConta, edtMascara, edtExpressao};
    if (opcao < 0 || opcao > 2)
        return;
    botoes[opcao]->setEnabled(false);
    edicoes[opcao]->setEnabled(false);
    if (botoes[opcao]->isChecked())
        for (int i = 0; i < 3; ++i)
            if (botoes[i]->isEnabled()) {
                botoes[i]->setChecked(true);
                break;
            }
    if (opcao == opExpressao) {
        lblVariaveis->setEnabled(false);
        lvwVariaveis->setEnabled(false);
    }
}

void TContabilizacao::AdicionarVariavel(const QString &nome, const QString &descricao)
{
    variaveis_.append({nome, descricao, kTipoDasVariaveis});
    new QTreeWidgetItem(lvwVariaveis, {nome, descricao});
}

TContabilizacao::TOpcao TContabilizacao::OpcaoEscolhida() const
{
    if (rbtExpressao->isChecked() && rbtExpressao->isEnabled())
        return opExpressao;
    if (rbtMascara->isChecked() && rbtMascara->isEnabled())
        return opMascara;
    return opConta;
}

QString TContabilizacao::RegraEscolhida() const
{
    switch (OpcaoEscolhida()) {
    case opExpressao: {
        QString e = edtExpressao->text().trimmed();
        if (e.startsWith(u'[') && e.endsWith(u']'))
            e = e.mid(1, e.size() - 2).trimmed();
        return u'[' + e + u']';
    }
    case opMascara: return edtMascara->text().trimmed();
    default: return edtConta->text().trimmed();
    }
}

bool TContabilizacao::ValidarRegra()
{
    const QString regra = RegraEscolhida();
    if (OpcaoEscolhida() == opExpressao) {
        bool valida = regra.size() > 2;
        if (valida) {
            try {
                ValidarExpressaoComVariaveis(regra, variaveis_);
            } catch (const std::exception &) {
                valida = false;
            }
        }
        if (!valida) {
            MostrarExcecaoPadrao(EErro(QStringLiteral("Expressão não é válida")));
            return false;
        }
    }
    if (campo_) {
        db::Dataset &d = campo_->dataset();
        if (d.state() != db::DatasetState::Edit && d.state() != db::DatasetState::Insert)
            d.edit();
        campo_->setAsString(regra);
    }
    return true;
}

bool EditarRegraDeContabilizacao(db::Field &campo, const std::function<void(TContabilizacao &)> &preparar, QWidget *dono)
{
    TContabilizacao dialogo(dono);
    dialogo.CarregarRegra(&campo);
    if (preparar)
        preparar(dialogo);
    while (ui::runModal(&dialogo) == int(ui::ModalResult::Ok))
        if (dialogo.ValidarRegra())
            return true;
    return false;
}
