#include "dbtools/LimpezaDeLancamentos.h"

#include "Repositorio/core/ModuloDados.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Error.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Mensagens.h"
#include "Repositorio/forms/evolucao/Evolucao.h"
#include "mainwindow/servicos/ItensDoMenu.h"
#include "mainwindow/servicos/Menu.h"
#include "platform/ui/MdiHost.h"
#include "platform/ui/Modal.h"
#include "platform/ui/ModalResult.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

#include <vector>

namespace dbtools {

namespace {

struct TTabelasDoDocumento {
    const char *documento, *itens, *parcelas, *categorias, *centros, *nome;
};

const TTabelasDoDocumento kReceber{"DOCREC", "DOCRECIT", "DOCRECVC", "DOCRECEV", "DOCRECCC", "receber"};
const TTabelasDoDocumento kPagar{"DOCPAG", "DOCPAGIT", "DOCPAGVC", "DOCPAGEV", "DOCPAGCC", "pagar"};

std::vector<qint64> numeros(db::Connection &c, const QString &sql, const QDate &data)
{
    db::Dataset q;
    q.setConnection(&c);
    q.setSql(sql);
    q.paramByName(QStringLiteral("Data")).setValue(QDateTime(data, QTime(23, 59, 59)));
    q.open();
    std::vector<qint64> r;
    for (; !q.eof(); q.next())
        r.push_back(q.field(0).value().toLongLong());
    return r;
}

void removerDocumentos(db::Connection &c, const TTabelasDoDocumento &t, const TOpcoesDaLimpeza &o, TResultadoDaLimpeza &r,
                       const std::function<void(const QString &)> &aoRemover, const std::function<bool()> &cancelado)
{
    const QString doc = QString::fromLatin1(t.documento);
    const QString vc = QString::fromLatin1(t.parcelas);
    // settled means every instalment settled, not the document's own mark alone
    const QString pendentes = o.ManterPendentes
        ? QStringLiteral(" and d.sitpgto = 'Q' and not exists (select 1 from %1 v where v.NUMINT = d.NUMINT and coalesce(v.SITPGTO, '') <> 'Q')").arg(vc)
        : QString();
    for (const qint64 numero : numeros(c, QStringLiteral("select d.NUMINT from %1 d where d.DATAVENC <= :Data%2 order by d.NUMINT").arg(doc, pendentes), o.Data)) {
        if (r.Interrompida || (cancelado && cancelado())) {
            r.Interrompida = true;
            return;
        }
        const QString linha = QString::fromUtf8("Conta a %1 número %2").arg(QLatin1String(t.nome)).arg(numero);
        c.beginTransaction();
        try {
            db::Params p;
            p.add(db::Param(QStringLiteral("N"))).setValue(numero);
            c.execute(QStringLiteral("delete from %1 where NUMINT = :N").arg(QLatin1String(t.itens)), p);
            c.execute(QStringLiteral("delete from %1 where NUMINT = :N").arg(vc), p);
            c.execute(QStringLiteral("delete from %1 where NUMDOC = :N").arg(QLatin1String(t.categorias)), p);
            c.execute(QStringLiteral("delete from %1 where NUMDOC = :N").arg(QLatin1String(t.centros)), p);
            c.execute(QStringLiteral("delete from %1 where NUMINT = :N").arg(doc), p);
            if (aoRemover)
                aoRemover(linha);
            c.commit();
        } catch (...) {
            if (c.inTransaction())
                c.rollback();
            throw;
        }
        ++r.Documentos;
        r.Removidos << linha;
    }
}

}

TResultadoDaLimpeza LimparLancamentos(db::Connection &conexao, const QString &quem, const TOpcoesDaLimpeza &opcoes,
                                      const std::function<void(const QString &)> &aoRemover, const std::function<bool()> &cancelado)
{
    if (!LoginAdministrador(quem))
        throw db::Error(QString::fromUtf8("Somente um administrador pode limpar lançamentos"));
    if (!opcoes.Data.isValid())
        throw db::Error(QString::fromUtf8("Informe a data da limpeza"));
    TResultadoDaLimpeza r;
    if (opcoes.Receber)
        removerDocumentos(conexao, kReceber, opcoes, r, aoRemover, cancelado);
    if (opcoes.Pagar)
        removerDocumentos(conexao, kPagar, opcoes, r, aoRemover, cancelado);
    if (opcoes.Bancario) {
        // a closed period's entries stay: the closing date's own rule
        const QString sql = QStringLiteral("select NUMLAN from DIARIO where DATALAN <= :Data and not exists "
                                           "(select 1 from PEMPRESA where DataFechamentoBanco is not null and DIARIO.DATALAN <= DataFechamentoBanco) "
                                           "order by NUMLAN");
        for (const qint64 numero : numeros(conexao, sql, opcoes.Data)) {
            if (r.Interrompida || (cancelado && cancelado())) {
                r.Interrompida = true;
                break;
            }
            const QString linha = QString::fromUtf8("Lançamento bancário número %1").arg(numero);
            conexao.beginTransaction();
            try {
                db::Params p;
                p.add(db::Param(QStringLiteral("N"))).setValue(numero);
                conexao.execute(QStringLiteral("delete from DIARIO where NUMLAN = :N"), p);
                if (aoRemover)
                    aoRemover(linha);
                conexao.commit();
            } catch (...) {
                if (conexao.inTransaction())
                    conexao.rollback();
                throw;
            }
            r.Removidos << linha;
        }
    }
    // a removal for good is written down: who, up to when, what
    db::Dataset log(QStringLiteral("insRegMov"));
    log.setConnection(&conexao);
    log.setSql(QStringLiteral("exec RegistrarMovimento @Operador = :Operador, @Tabela = 'DOCREC', @Tipo = :Tipo, @Complemento = :Complemento"));
    log.paramByName(QStringLiteral("Operador")).setValue(quem);
    log.paramByName(QStringLiteral("Tipo")).setValue(QStringLiteral("Limpeza"));
    log.paramByName(QStringLiteral("Complemento"))
        .setValue(QStringLiteral("Data=%1, Receber=%2, Pagar=%3, Bancario=%4, ManterPendentes=%5, Documentos=%6, Removidos=%7%8")
                      .arg(opcoes.Data.toString(Qt::ISODate))
                      .arg(opcoes.Receber ? u'S' : u'N')
                      .arg(opcoes.Pagar ? u'S' : u'N')
                      .arg(opcoes.Bancario ? u'S' : u'N')
                      .arg(opcoes.ManterPendentes ? u'S' : u'N')
                      .arg(r.Documentos)
                      .arg(r.Removidos.size())
                      .arg(r.Interrompida ? QStringLiteral(", Interrompida") : QString()));
    log.execSQL();
    return r;
}

}

namespace dbtools {

void RegistrarLimpezaDeLancamentos()
{
    RegistrarAcoesDoModulo(QStringLiteral("dbtools"), {{itm::LimpezaLancamentos, [](const TPedidoDoMenu &) {
                                                            TOpcoesDaLimpeza o;
                                                            {
                                                                TLimpeza dialogo(ui::mainWindow());
                                                                if (ui::runModal(&dialogo) != int(ui::ModalResult::Ok))
                                                                    return;
                                                                o = dialogo.Opcoes();
                                                            }
                                                            const QString pergunta =
                                                                QString::fromUtf8("Os lançamentos com data inferior ou igual a %1 serão permanentemente "
                                                                                  "removidos de seu banco de dados. Confirma limpeza?")
                                                                    .arg(QLocale().toString(o.Data, QLocale::ShortFormat));
                                                            if (MensagemPergunta(pergunta, 4 | 0x100) != 6)
                                                                return;
                                                            TAmpulheta ampulheta;
                                                            // each document as it goes; the button stops before the next one
                                                            auto *evolucao = new TEvolucao(ui::mainWindow());
                                                            evolucao->setWindowTitle(QString::fromUtf8("Limpeza de lançamentos"));
                                                            evolucao->Iniciar();
                                                            TResultadoDaLimpeza r;
                                                            try {
                                                                r = LimparLancamentos(
                                                                    ModuloDados->Empresa, UsuarioConexao, o,
                                                                    [evolucao](const QString &linha) { evolucao->DefinirFase(QString::fromUtf8("Removendo ") + linha + QStringLiteral("...")); },
                                                                    [evolucao] { return evolucao->Cancelado(); });
                                                            } catch (...) {
                                                                evolucao->Terminar(false);
                                                                throw;
                                                            }
                                                            evolucao->Terminar(false);
                                                            QStringList linhas{QString::fromUtf8("Foram excluídos %1 documentos").arg(r.Documentos)};
                                                            if (r.Interrompida)
                                                                linhas.prepend(QStringLiteral("Limpeza interrompida."));
                                                            linhas << r.Removidos;
                                                            MensagemInformacao(linhas.join(u'\n'));
                                                        }}});
}

}

TLimpeza::TLimpeza(QWidget *dono)
    : QDialog(dono)
{
    setObjectName(QStringLiteral("Limpeza"));
    setWindowTitle(QStringLiteral("Limpeza"));
    auto *layout = new QVBoxLayout(this);
    auto *rotulo = new QLabel(QString::fromUtf8("Remover lançamentos \ncom data inferior ou igual a:"), this);
    edtData = new QDateEdit(this);
    edtData->setObjectName(QStringLiteral("edtData"));
    edtData->setCalendarPopup(true);
    edtData->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    edtData->setDate(QDate::currentDate().addYears(-5));
    rotulo->setBuddy(edtData);
    layout->addWidget(rotulo);
    layout->addWidget(edtData);
    auto *grupo = new QGroupBox(QStringLiteral("Limpar"), this);
    auto *lg = new QVBoxLayout(grupo);
    ckbReceber = new QCheckBox(QStringLiteral("Contas a receber"), grupo);
    ckbPagar = new QCheckBox(QStringLiteral("Contas a pagar"), grupo);
    ckbBancario = new QCheckBox(QString::fromUtf8("Lançamentos bancários"), grupo);
    for (QCheckBox *c : {ckbReceber, ckbPagar, ckbBancario})
        lg->addWidget(c);
    layout->addWidget(grupo);
    ckbManterPendentes = new QCheckBox(QStringLiteral("Manter pendentes"), this);
    ckbManterPendentes->setChecked(true);
    layout->addWidget(ckbManterPendentes);
    auto *botoes = new QHBoxLayout;
    btnLimpar = new QPushButton(QStringLiteral("Limpar"), this);
    btnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    botoes->addStretch();
    botoes->addWidget(btnLimpar);
    botoes->addWidget(btnCancelar);
    layout->addLayout(botoes);
    const auto estado = [this] {
        btnLimpar->setEnabled(edtData->date().isValid() && (ckbReceber->isChecked() || ckbPagar->isChecked() || ckbBancario->isChecked()));
    };
    for (QCheckBox *c : {ckbReceber, ckbPagar, ckbBancario})
        connect(c, &QCheckBox::toggled, this, estado);
    connect(edtData, &QDateEdit::dateChanged, this, estado);
    estado();
    connect(btnLimpar, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

dbtools::TOpcoesDaLimpeza TLimpeza::Opcoes() const
{
    dbtools::TOpcoesDaLimpeza o;
    o.Data = edtData->date();
    o.Receber = ckbReceber->isChecked();
    o.Pagar = ckbPagar->isChecked();
    o.Bancario = ckbBancario->isChecked();
    o.ManterPendentes = ckbManterPendentes->isChecked();
    return o;
}
