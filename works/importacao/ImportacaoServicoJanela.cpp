#include "works/importacao/ImportacaoServicoJanela.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Mensagens.h"
#include "Repositorio/core/ModuloDados.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/ui/Modal.h"
#include "platform/ui/ModalResult.h"
#include "works/importacao/ImportacaoServico.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

TImportacaoServico::TImportacaoServico(QWidget *dono) : QDialog(dono)
{
    setObjectName(QStringLiteral("ImportacaoServico"));
    setWindowTitle(QString::fromUtf8("Serviços para orçamento: Importação"));
    auto *raiz = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    edtFormato = new QComboBox(this);
    edtFormato->setObjectName(QStringLiteral("edtFormato"));
    edtFormato->addItems({QStringLiteral("Personalizada"), QStringLiteral("C<20>S<100>U<20>Q<20>"), QStringLiteral("CSV")});
    form->addRow(QStringLiteral("Formato:"), edtFormato);
    edtPasta = new QLineEdit(this);
    edtPasta->setObjectName(QStringLiteral("edtPasta"));
    form->addRow(QStringLiteral("Pasta:"), edtPasta);
    edtMascara = new QLineEdit(this);
    edtMascara->setObjectName(QStringLiteral("edtMascara"));
    form->addRow(QString::fromUtf8("Máscara do arquivo:"), edtMascara);
    raiz->addLayout(form);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("btnOk"));
    auto *cancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    cancelar->setObjectName(QStringLiteral("btnCancelar"));
    for (QPushButton *b : {ok, cancelar}) {
        b->setAutoDefault(false);
        botoes->addWidget(b);
    }
    raiz->addLayout(botoes);
    connect(ok, &QPushButton::clicked, this, [this] { done(int(ui::ModalResult::Ok)); });
    connect(cancelar, &QPushButton::clicked, this, [this] { done(int(ui::ModalResult::Cancel)); });
    QStringList opcoes;
    if (ModuloDados)
        ModuloDados->LerOpcoes(objectName(), opcoes);
    const auto opcao = [&](const char *nome) {
        const QString prefixo = QString::fromUtf8(nome) + u'=';
        for (const QString &l : opcoes)
            if (l.startsWith(prefixo))
                return l.mid(prefixo.size());
        return QString();
    };
    edtPasta->setText(opcao("edtPasta.Text"));
    edtMascara->setText(opcao("edtMascara.Text"));
    edtFormato->setCurrentIndex(std::clamp(opcao("edtFormato.ItemIndex").toInt(), 0, 2));
}

TImportacaoServico::~TImportacaoServico()
{
    if (ModuloDados)
        ModuloDados->GravarOpcoes(objectName(), {QStringLiteral("edtPasta.Text=") + edtPasta->text(), QStringLiteral("edtMascara.Text=") + edtMascara->text(),
                                                 QStringLiteral("edtFormato.ItemIndex=") + QString::number(edtFormato->currentIndex())});
}

QString TImportacaoServico::Definicao() const
{
    if (edtFormato->currentIndex() == 1)
        return QString::fromUtf8(FormatoFixoDeServicos);
    db::Dataset d(QStringLiteral("qryFormatoDeServicos"));
    d.setLockType(db::LockType::ReadOnly);
    d.setConnection(&ModuloDados->Empresa);
    d.setSql(QString::fromUtf8("select [Opções] from [Opções] where Identificador = :P0"));
    d.paramByName(QStringLiteral("P0")).setValue(ChaveDoFormatoDeServicos(edtFormato->currentText()));
    d.open();
    return d.eof() ? QString() : d.field(0).asString();
}

bool ImportarServicosDaObra(QWidget *dono, int obra)
{
    TImportacaoServico opcoes(dono);
    if (ui::runModal(&opcoes) != int(ui::ModalResult::Ok))
        return false;
    TResultadoDaImportacao r;
    {
        TAmpulheta ampulheta;
        r = ImportarServicosObra(ModuloDados->Empresa, obra, opcoes.edtPasta->text().trimmed(), opcoes.edtMascara->text().trimmed(),
                                 opcoes.edtFormato->currentText(), opcoes.Definicao());
    }
    QStringList texto{r.Resumo()};
    for (const TOcorrenciaDaImportacao &o : r.ocorrencias)
        texto << (o.linha > 0 ? QString::fromUtf8("%1, linha %2: %3").arg(o.arquivo).arg(o.linha).arg(o.mensagem)
                              : QStringLiteral("%1: %2").arg(o.arquivo, o.mensagem));
    MensagemInformacao(texto.join(u'\n'));
    return r.importados > 0;
}
