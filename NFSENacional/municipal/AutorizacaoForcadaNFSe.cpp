#include "NFSENacional/municipal/AutorizacaoForcadaNFSe.h"

#include "NFSENacional/municipal/EstadosDaNFSeMunicipal.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Mensagens.h"
#include "Repositorio/reports/ServicosRelatorio.h"
#include "mainwindow/servicos/JanelaPrincipal.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/db/Transaction.h"

#include <QButtonGroup>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace nfsenacional::municipal {

const char *const kSemDireitoAoStatusForcado = "O operador não tem acesso à alteração do status de uma NFSe denegada";
const char *const kStatusForcadoSoDeDenegada = "Somente uma NFSe denegada pode ter seu status alterado";

TAutorizacaoForcadaNFSe::TAutorizacaoForcadaNFSe(QWidget *dono) : QDialog(dono)
{
    setObjectName(QStringLiteral("TAutorizacaoForcadaNFSe"));
    setWindowTitle(QStringLiteral("Altera status de NFSe Denegada"));
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);
    auto *l = new QVBoxLayout(this);
    const auto campo = [&](const QString &rotulo, const char *nome) {
        auto *r = new QLabel(rotulo, this);
        auto *e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(nome));
        r->setBuddy(e);
        l->addWidget(r);
        l->addWidget(e);
        return e;
    };
    // the caption as the window was designed
    edtCodigo = campo(QString::fromUtf8("Código de Veriifcação"), "edtCodigo");
    edtCodigo->setMaxLength(kTamanhoDoCodigoDeVerificacao);
    edtNumdoc = campo(QString::fromUtf8("Número da NFSe gerada"), "edtNumdoc");
    auto *grupo = new QGroupBox(QStringLiteral("Novo status"), this);
    grupo->setObjectName(QStringLiteral("rdgNovoStatus"));
    auto *radios = new QHBoxLayout(grupo);
    rbAutorizar = new QRadioButton(QStringLiteral("Autorizar"), grupo);
    rbCancelar = new QRadioButton(QStringLiteral("Cancelar"), grupo);
    radios->addWidget(rbAutorizar);
    radios->addWidget(rbCancelar);
    rbAutorizar->setChecked(true);
    l->addWidget(grupo);
    connect(rbCancelar, &QRadioButton::toggled, this, [this](bool cancelar) {
        edtCodigo->setEnabled(!cancelar);
        edtNumdoc->setEnabled(!cancelar);
    });
    btnOk = new QPushButton(QStringLiteral("OK"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setDefault(true);
    btnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnOk);
    botoes->addWidget(btnCancelar);
    l->addLayout(botoes);
    connect(btnOk, &QPushButton::clicked, this, [this] { btnOkClick(); });
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    for (QLineEdit *e : {edtCodigo, edtNumdoc})
        e->installEventFilter(this);
    edtCodigo->setFocus();
}

int TAutorizacaoForcadaNFSe::NovoStatus() const { return rbCancelar->isChecked() ? 1 : 0; }

void TAutorizacaoForcadaNFSe::btnOkClick()
{
    if (NovoStatus() == 1) {
        accept();
        return;
    }
    if (edtCodigo->text().trimmed().isEmpty()) {
        MensagemErro(QString::fromUtf8("O Código de Verificação deve ser preenchido"));
        edtCodigo->setFocus();
        return;
    }
    if (edtNumdoc->text().trimmed().isEmpty()
        && Perguntar(QString::fromUtf8("O número da NFSe gerada pode ser informado também na edição do documento. Você prefere informa-lo mais "
                                       "tarde na edição?"),
                     pbSimNao) != rpSim) {
        edtNumdoc->setFocus();
        return;
    }
    accept();
}

bool TAutorizacaoForcadaNFSe::eventFilter(QObject *objeto, QEvent *evento)
{
    // Enter moves on, as in the other data windows
    if (evento->type() == QEvent::KeyPress) {
        const auto *k = static_cast<QKeyEvent *>(evento);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            focusNextChild();
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

void ForcarStatusDaNFSe(db::Connection &empresa, const PedidoDoStatusForcado &pedido)
{
    if (TJanelaPrincipal *p = JanelaPrincipal(); p && !p->ItemLiberado(QString::fromLatin1(kItemDoBalcaoMunicipal)))
        throw EErro(QString::fromUtf8(kSemDireitoAoStatusForcado));
    // cut as the batch result cuts it: the column holds no more
    const QString codigo = pedido.Codigo.trimmed().left(kTamanhoDoCodigoDeVerificacao);
    if (codigo.isEmpty())
        throw EErro(QString::fromUtf8("O Código de Verificação deve ser preenchido"));
    db::TransactionGuard t(empresa);
    db::Dataset lote(QStringLiteral("Lote"));
    lote.setConnection(&empresa);
    lote.setLockType(db::LockType::ReadOnly);
    lote.setSql(QStringLiteral("select l.ID_DadosNFE, l.StatusInterno from LoteEnvioNFE l inner join DOCREC d on d.ID_DADOSNFE = l.ID_DadosNFE "
                               "where d.NUMINT = :Numint"));
    lote.paramByName(QStringLiteral("Numint")).setValue(pedido.Numint);
    lote.open();
    if (lote.eof() || lote.field(1).asString().trimmed() != estado::Denegada)
        throw EErro(QString::fromUtf8(kStatusForcadoSoDeDenegada));
    const qint64 id = lote.field(0).value().toLongLong();
    db::Params p;
    p.add(db::Param(QStringLiteral("Codigo"))).setValue(codigo);
    p.add(db::Param(QStringLiteral("Id"))).setValue(id);
    // only while it is still denied: another workstation may have moved it
    if (empresa.execute(QString::fromUtf8("update LoteEnvioNFE set StatusInterno = '5', [CódigoDeVerificação] = :Codigo, "
                                          "Motivo = 'Nota Fiscal gerada com sucesso' where ID_DadosNFE = :Id and StatusInterno = '9'"),
                        p) != 1)
        throw EErro(QString::fromUtf8(kStatusForcadoSoDeDenegada));
    if (pedido.Numero > 0) {
        db::Params d;
        d.add(db::Param(QStringLiteral("Numero"))).setValue(pedido.Numero);
        d.add(db::Param(QStringLiteral("Numint"))).setValue(pedido.Numint);
        empresa.execute(QStringLiteral("update DOCREC set NUMDOC = :Numero where NUMINT = :Numint"), d);
    }
    db::Params r;
    r.add(db::Param(QStringLiteral("Operador"))).setValue(pedido.Operador);
    r.add(db::Param(QStringLiteral("Tipo"))).setValue(QStringLiteral("Status forçado de NFSe"));
    r.add(db::Param(QStringLiteral("Tabela"))).setValue(QStringLiteral("LoteEnvioNFE"));
    r.add(db::Param(QStringLiteral("Complemento")))
        .setValue(QStringLiteral("Numint=%1;ID_DadosNFE=%2;StatusAnterior=9;StatusNovo=5;Codigo=%3;Numero=%4")
                      .arg(pedido.Numint)
                      .arg(id)
                      .arg(codigo)
                      .arg(pedido.Numero));
    empresa.execute(QStringLiteral("exec RegistrarMovimento @Operador = :Operador, @Tipo = :Tipo, @Tabela = :Tabela, @Complemento = :Complemento"), r);
    t.commit();
}

} // namespace nfsenacional::municipal
