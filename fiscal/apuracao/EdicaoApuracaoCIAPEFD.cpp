#include "fiscal/apuracao/EdicaoApuracaoCIAPEFD.h"

#include "fiscal/apuracao/CalculoCIAP.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/forms/controles/DBEdicao.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "platform/db/Field.h"
#include "platform/report/Format.h"
#include "platform/ui/MdiHost.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace apuracao_ciap_efd {

const TDescricaoApuracaoEFD &Descricao()
{
    static const TDescricaoApuracaoEFD d{QStringLiteral("EdicaoApuracaoCIAPEFD"),
                                         QStringLiteral("Apuração do CIAP - EFD - Registro G110"),
                                         QStringLiteral("ApuraçãoCIAPEFD"),
                                         QStringLiteral("NumApuração"),
                                         QStringLiteral("PrxNumApuracaoCIAPEFD"),
                                         QStringLiteral("NUMAPURACAO")};
    return d;
}

const QString &MensagemDasSaidas()
{
    static const QString m = QStringLiteral("O valor das Saídas tributadas/exportações deve ser menor ou igual que o valor do Total das saídas");
    return m;
}

QLineEdit *Exibicao(QWidget *dono, const char *nome)
{
    auto *e = new QLineEdit(dono);
    e->setObjectName(QString::fromLatin1(nome));
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    e->setAlignment(Qt::AlignRight);
    return e;
}

}

TEdicaoApuracaoCIAPEFD::TEdicaoApuracaoCIAPEFD(QWidget *dono, int modo, std::unique_ptr<TSolicitante> solicitante)
    : TEdicaoApuracaoEFD(apuracao_ciap_efd::Descricao(), dono, modo, std::move(solicitante))
{
    using namespace apuracao_ciap_efd;
    // laid out as the formula it is: exits / total = index; x parcels = ICMS to be appropriated
    auto *grade = new QGridLayout;
    const auto campo = [this, grade](TDBEdicao *&e, const char *nome, const char *coluna, const QString &texto, int linha, int coluna0,
                                     bool somenteLeitura) {
        e = new TDBEdicao(this, QString::fromLatin1(nome), &dtsTabelaEdicao, QString::fromUtf8(coluna));
        e->setAlignment(Qt::AlignRight);
        if (somenteLeitura) {
            e->setReadOnly(true);
            e->setFocusPolicy(Qt::NoFocus);
        }
        auto *rotulo = new QLabel(texto, this);
        rotulo->setBuddy(e);
        grade->addWidget(rotulo, linha, coluna0);
        grade->addWidget(e, linha + 1, coluna0);
    };
    campo(edtSaidasTributadas, "edtSaidasTributadas", "VL_TRIB_EXP", QString::fromUtf8("Saídas tributadas/exportações (*)"), 0, 2, false);
    grade->addWidget(new QLabel(QStringLiteral("/"), this), 1, 3);
    campo(edtTotalSaidas, "edtTotalSaidas", "VL_TOTAL", QString::fromUtf8("Total das saídas (*)"), 0, 4, false);
    grade->addWidget(new QLabel(QStringLiteral("="), this), 1, 5);
    edtIndice = Exibicao(this, "edtIndice");
    grade->addWidget(new QLabel(QString::fromUtf8("Índice de participação"), this), 0, 6);
    grade->addWidget(edtIndice, 1, 6);
    grade->addWidget(new QLabel(QString::fromUtf8("(*)  Valores sugeridos pelo cálculo do sistema, que deverão ser ajustados caso necessário"), this),
                     2, 2, 1, 5);
    grade->addWidget(new QLabel(QStringLiteral("x"), this), 3, 6);
    campo(edtICMSPassivel, "edtICMSPassivel", "SOM_PARC", QString::fromUtf8("ICMS passível de apropriação"), 4, 6, true);
    campo(edtSaldoInicial, "edtSaldoInicial", "SALDO_IN_ICMS", QString::fromUtf8("Saldo inicial do ICMS"), 6, 0, true);
    campo(edtOutrosCreditos, "edtOutrosCreditos", "SOM_ICMS_OC", QString::fromUtf8("Outros créditos"), 6, 2, true);
    grade->addWidget(new QLabel(QStringLiteral("="), this), 7, 5);
    edtICMSApropriar = Exibicao(this, "edtICMSApropriar");
    grade->addWidget(new QLabel(QString::fromUtf8("ICMS a ser apropriado"), this), 6, 6);
    grade->addWidget(edtICMSApropriar, 7, 6);
    AreaCliente()->addLayout(grade);

    auto *ultimo = new QHBoxLayout;
    ultimo->addWidget(new QLabel(QString::fromUtf8("Último cálculo realizado em:"), this));
    lblUltimoCalculo = new QLabel(QString::fromUtf8("não realizado"), this);
    lblUltimoCalculo->setObjectName(QStringLiteral("lblUltimoCalculo"));
    ultimo->addWidget(lblUltimoCalculo);
    ultimo->addStretch();
    AreaCliente()->addLayout(ultimo);
    AreaCliente()->addStretch();

    btnCalcularApuracao = new QPushButton(QString::fromUtf8("&Calcular Apuração"), pnlBotoes);
    btnCalcularApuracao->setObjectName(QStringLiteral("btnCalcularApuracao"));
    btnCalcularApuracao->setAutoDefault(false);
    if (auto *botoes = qobject_cast<QHBoxLayout *>(pnlBotoes->layout()))
        botoes->insertWidget(botoes->indexOf(btnLocalizar), btnCalcularApuracao);
    connect(btnCalcularApuracao, &QPushButton::clicked, this,
            Protegido(this, QStringLiteral("TEdicaoApuracaoCIAPEFD::btnCalcularApuracaoClick"), [this] { btnCalcularApuracaoClick(); }));

    resize(760, 330);
    Concluir();
    // the index follows the two exit totals as they are typed
    dtsTabelaEdicao.onDataChange.chain([this](db::DataSource &, db::Field *campo) {
        if (!campo || campo->fieldName().compare(QStringLiteral("VL_TRIB_EXP"), Qt::CaseInsensitive) == 0
            || campo->fieldName().compare(QStringLiteral("VL_TOTAL"), Qt::CaseInsensitive) == 0)
            qryApuracaoValorChange();
    });
    qryApuracaoValorChange();
}

TEdicaoApuracaoCIAPEFD::~TEdicaoApuracaoCIAPEFD()
{
    // the record's data source outlives the displays and tells its last change as it goes
    edtIndice = nullptr;
}

void TEdicaoApuracaoCIAPEFD::AtualizarControles()
{
    TEdicaoApuracaoEFD::AtualizarControles();
    if (btnCalcularApuracao)
        // only a stored apuração shown unchanged: the calculation works on what is stored
        btnCalcularApuracao->setEnabled(TabelaEdicao.isActive() && !TabelaEdicao.isEmpty() && TabelaEdicao.state() == db::DatasetState::Browse
                                        && !RegistroModificado());
    qryApuracaoValorChange();
}

void TEdicaoApuracaoCIAPEFD::qryApuracaoValorChange()
{
    if (!edtIndice)
        return;
    const bool mostra = TabelaEdicao.isActive() && !TabelaEdicao.isEmpty() && TabelaEdicao.state() != db::DatasetState::Insert;
    if (!mostra) {
        edtIndice->clear();
        edtICMSApropriar->clear();
        lblUltimoCalculo->setText(QString::fromUtf8("não realizado"));
        return;
    }
    const auto valor = [this](const char *coluna) { return TabelaEdicao.fieldByName(QString::fromLatin1(coluna)).asFloat(); };
    const double indice = fiscal::IndiceDeParticipacaoCIAP(valor("VL_TRIB_EXP"), valor("VL_TOTAL"));
    edtIndice->setText(report::formatFloat(indice, QStringLiteral("#,##0.0000")));
    edtICMSApropriar->setText(report::formatFloat(fiscal::ICMSAApropriarCIAP(valor("SOM_PARC"), indice), QStringLiteral("#,##0.00")));
    const db::Field &ultima = TabelaEdicao.fieldByName(QString::fromUtf8("ÚltimaAtualização"));
    lblUltimoCalculo->setText(ultima.isNull() ? QString::fromUtf8("não realizado")
                                              : report::formatDateTime(ultima.asDateTime(), QStringLiteral("dd/mm/yyyy hh:nn:ss")));
}

void TEdicaoApuracaoCIAPEFD::VerificarSaidas() const
{
    const db::Field *tributadas = TabelaEdicao.findField(QStringLiteral("VL_TRIB_EXP"));
    const db::Field *total = TabelaEdicao.findField(QStringLiteral("VL_TOTAL"));
    if (tributadas && total && !TabelaEdicao.isEmpty() && tributadas->asFloat() > total->asFloat())
        throw EErro(apuracao_ciap_efd::MensagemDasSaidas());
}

void TEdicaoApuracaoCIAPEFD::AntesDeGravarRegistro()
{
    TEdicaoApuracaoEFD::AntesDeGravarRegistro();
    // a new apuração too: it is saved with the totals typed
    VerificarSaidas();
}

void TEdicaoApuracaoCIAPEFD::FormCloseQuery(bool &podeFechar)
{
    TEdicaoApuracaoEFD::FormCloseQuery(podeFechar);
    if (!podeFechar || !TabelaEdicao.isActive())
        return;
    if (!ExecutarProtegido(this, QStringLiteral("TEdicaoApuracaoCIAPEFD::FormCloseQuery"), [this] { VerificarSaidas(); }))
        podeFechar = false;
}

void TEdicaoApuracaoCIAPEFD::btnCalcularApuracaoClick()
{
    if (!TabelaEdicao.isActive() || TabelaEdicao.isEmpty() || TabelaEdicao.state() != db::DatasetState::Browse || RegistroModificado())
        return;
    TAmpulheta ampulheta;
    const int numero = TabelaEdicao.fieldByName(QString::fromUtf8("NumApuração")).asInteger();
    fiscal::CalcularApuracaoCIAP(ModuloDados->Empresa, numero, ModuloDados->ObterDataHoraServidor());
    TabelaEdicao.refresh();
    AtualizarControles();
}

namespace fiscal {

void AbrirEdicaoApuracaoCIAPEFD()
{
    TAmpulheta ampulheta;
    MostrarForm(new TEdicaoApuracaoCIAPEFD(ui::mainWindow(), 2));
}

}
