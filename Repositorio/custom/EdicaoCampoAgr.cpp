#include "Repositorio/custom/EdicaoCampoAgr.h"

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
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

const struct {
    char letra;
    const char *legenda;
} TiposDoCampo[] = {{'C', "C - Caracter"}, {'N', "N - Numérico"}, {'I', "I - Inteiro"},
                    {'D', "D - Data"},     {'T', "T - Texto"},    {'B', "B - Binário"}};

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

TEdicaoCampoAgr::TEdicaoCampoAgr(QWidget *dono, const QString &tabela, const QString &campo, int ordemBase)
    : QDialog(dono), tabela_(tabela), novo_(campo.isEmpty())
{
    setObjectName(QStringLiteral("EdicaoCampoAgr"));
    setMinimumSize(635, 241);
    const QString titulo = TLibCamposAgregados::ObterTituloDaTabela(tabela, QStringLiteral("Titulo"));
    const QString daTabela = titulo.isEmpty() ? QStringLiteral(" campo de ") + tabela
                                              : QStringLiteral(" campo para ") + titulo + QStringLiteral(" [") + tabela + u']';
    setWindowTitle(novo_ ? QStringLiteral("Novo campo para ") + (titulo.isEmpty() ? tabela : titulo) + QStringLiteral(" [") +
                               tabela + u']'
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
    edtTabelaRelacionada = new QComboBox(this);
    edtTabelaRelacionada->setObjectName(QStringLiteral("edtTabelaRelacionada"));
    edtTabelaRelacionada->addItem(QString());
    edtTabelaRelacionada->addItems(TLibCamposAgregados::MontarListaDeNomesDeTabela());
    edtChaveEstrangeira = new QComboBox(this);
    edtChaveEstrangeira->setObjectName(QStringLiteral("edtChaveEstrangeira"));
    formulario->addRow(QStringLiteral("Ordem"), edtOrdem);
    formulario->addRow(QStringLiteral("Descrição"), edtDescricao);
    formulario->addRow(QStringLiteral("Legenda"), edtTitulo);
    formulario->addRow(QStringLiteral("Nome"), edtNome);
    formulario->addRow(QStringLiteral("Tipo"), cbxTipo);
    formulario->addRow(QStringLiteral("Tamanho"), edtTamanho);
    formulario->addRow(QStringLiteral("Decimais"), edtDecimal);
    formulario->addRow(QStringLiteral("Máscara"), edtMascara);
    formulario->addRow(QStringLiteral("Tabela"), edtTabelaRelacionada);
    formulario->addRow(QStringLiteral("Chave estrangeira"), edtChaveEstrangeira);
    auto *botoes = new QDialogButtonBox(this);
    QPushButton *ok = botoes->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setDefault(true);
    botoes->addButton(QStringLiteral("Cancelar"), QDialogButtonBox::RejectRole);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(formulario);
    layout->addWidget(botoes);
    connect(botoes, &QDialogButtonBox::accepted, this, [this] { Gravar(); });
    connect(botoes, &QDialogButtonBox::rejected, this, &QDialog::reject);

    if (novo_) {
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
        ajustando_ = true;
        edtNome->setText(q.isEmpty() ? campo : TextoDoCampo(q, QStringLiteral("Nome")));
        if (!q.isEmpty()) {
            edtOrdem->setValue(TextoDoCampo(q, QStringLiteral("Ordem")).toInt());
            edtDescricao->setText(TextoDoCampo(q, QStringLiteral("Descrição")));
            edtTitulo->setText(TextoDoCampo(q, QStringLiteral("Titulo")));
            const QString tipo = TextoDoCampo(q, QStringLiteral("Tipo"));
            DefinirTipo(tipo.isEmpty() ? u'C' : tipo.at(0));
            edtTamanho->setValue(TextoDoCampo(q, QStringLiteral("Tamanho")).toInt());
            edtDecimal->setValue(TextoDoCampo(q, QStringLiteral("Decimais")).toInt());
            edtMascara->setText(TextoDoCampo(q, QStringLiteral("Máscara")));
            edtTabelaRelacionada->setCurrentText(TextoDoCampo(q, QStringLiteral("TabelaRelacionada")));
            edtChaveEstrangeira->addItem(TextoDoCampo(q, QStringLiteral("ChaveEstrangeira")));
        } else if (const TInfoCampoDicionario *dic = ObterInfoCampo(campo, tabela)) {
            // A dictionary field without settings yet: the dictionary's definition to start from.
            const QChar letra = QChar::fromLatin1(dic->Tipo);
            DefinirTipo(letra == u'F' || letra == u'I' ? u'N' : letra == u'M' ? u'T' : letra == u'S' ? u'I' : letra);
            edtTamanho->setValue(dic->Tamanho);
            edtDecimal->setValue(dic->Decimais);
            edtTitulo->setText(dic->Titulo);
        }
        ajustando_ = false;
        // Its name is its column's: a rename would leave the column behind.
        edtNome->setEnabled(false);
    }
    descricaoAnterior_ = edtDescricao->text();
    legendaAnterior_ = edtTitulo->text();
    connect(edtDescricao, &QLineEdit::textChanged, this, &TEdicaoCampoAgr::AoMudarDescricao);
    connect(edtTitulo, &QLineEdit::textChanged, this, &TEdicaoCampoAgr::AoMudarLegenda);
    connect(cbxTipo, &QComboBox::currentIndexChanged, this, &TEdicaoCampoAgr::AoMudarTipo);
    connect(edtTamanho, &QSpinBox::valueChanged, this, &TEdicaoCampoAgr::AtualizarMascara);
    connect(edtDecimal, &QSpinBox::valueChanged, this, &TEdicaoCampoAgr::AtualizarMascara);
    connect(edtTabelaRelacionada, &QComboBox::currentTextChanged, this, [this](const QString &relacionada) {
        const QString atual = edtChaveEstrangeira->currentText();
        edtChaveEstrangeira->clear();
        if (!relacionada.isEmpty()) {
            const QString chave = TLibCamposAgregados::ObterCampoChave(relacionada);
            if (!chave.isEmpty())
                edtChaveEstrangeira->addItem(chave);
            for (const QString &c : TLibCamposAgregados::MontarListaDeNomesDeCampo(relacionada))
                if (c.compare(chave, Qt::CaseInsensitive) != 0)
                    edtChaveEstrangeira->addItem(c);
        }
        edtChaveEstrangeira->setCurrentText(atual);
        Ajustar();
    });
    Ajustar();
    (novo_ ? edtDescricao : edtTitulo)->setFocus();
}

QChar TEdicaoCampoAgr::Tipo() const
{
    const QChar letra = cbxTipo->currentData().toChar();
    return letra.isNull() ? u'C' : letra;
}

void TEdicaoCampoAgr::DefinirTipo(QChar tipo)
{
    const int i = cbxTipo->findData(tipo);
    cbxTipo->setCurrentIndex(i < 0 ? 0 : i);
}

void TEdicaoCampoAgr::AoMudarDescricao(const QString &texto)
{
    // The legend follows as long as it is what the description was.
    if (novo_ && edtTitulo->text() == descricaoAnterior_)
        edtTitulo->setText(texto.left(30));
    descricaoAnterior_ = texto;
}

void TEdicaoCampoAgr::AoMudarLegenda(const QString &texto)
{
    if (novo_ && (edtNome->text().isEmpty() || edtNome->text() == NomeDoTexto(legendaAnterior_)))
        edtNome->setText(NomeDoTexto(texto).left(30));
    legendaAnterior_ = texto;
}

void TEdicaoCampoAgr::AoMudarTipo()
{
    if (ajustando_)
        return;
    const TTamanhoDoCampo t = TamanhoAoEscolherTipo(Tipo(), edtTamanho->value(), edtDecimal->value());
    ajustando_ = true;
    edtTamanho->setValue(t.Tamanho);
    edtDecimal->setValue(t.Decimais);
    ajustando_ = false;
    AtualizarMascara();
}

void TEdicaoCampoAgr::AtualizarMascara()
{
    if (ajustando_)
        return;
    edtMascara->setText(MascaraDoCampo(Tipo(), edtDecimal->value()));
    Ajustar();
}

void TEdicaoCampoAgr::Ajustar()
{
    const QChar tipo = Tipo();
    edtTamanho->setEnabled(tipo == u'C' || tipo == u'N');
    edtDecimal->setEnabled(tipo == u'N');
    edtChaveEstrangeira->setEnabled(!edtTabelaRelacionada->currentText().isEmpty());
}

bool TEdicaoCampoAgr::Gravar()
{
    try {
        VerificarAdministradorDasEntidades();
        TAmpulheta ampulheta;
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
        campo.TabelaRelacionada = edtTabelaRelacionada->currentText().trimmed();
        campo.ChaveEstrangeira = campo.TabelaRelacionada.isEmpty() ? QString() : edtChaveEstrangeira->currentText().trimmed();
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

bool EditarCampoDaTabela(const QString &tabela, const QString &campo)
{
    VerificarAdministradorDasEntidades();
    TEdicaoCampoAgr janela(ui::mainWindow(), tabela, campo, 0);
    return ui::runModal(&janela) == QDialog::Accepted;
}

bool IncluirCampoAgregado(const QString &tabela, int ultimaOrdem)
{
    VerificarAdministradorDasEntidades();
    TEdicaoCampoAgr janela(ui::mainWindow(), tabela, QString(), ultimaOrdem);
    return ui::runModal(&janela) == QDialog::Accepted;
}
